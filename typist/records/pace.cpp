#include "records/pace.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "records/storage.h"

const Pace kPaces[kPaceCount] = {
    {"Learner", 4},
    {"Average", 8},
    {"Fast", 15},
    {"Zindle", kDesignPaceStep},
};

namespace {
// A pace name is a short word; anything longer is not one of ours.
constexpr int kPaceLineSize = 64;
}  // namespace

const char* Pace_Name(int step) {
    for (const Pace& pace : kPaces) {
        if (pace.step == step) {
            return pace.name;
        }
    }
    return kCustomPaceName;
}

int Pace_Slower(int step) {
    for (int i = kPaceCount - 1; i >= 0; --i) {
        if (kPaces[i].step < step) {
            return kPaces[i].step;
        }
    }
    return step;
}

int Pace_Faster(int step) {
    for (const Pace& pace : kPaces) {
        if (pace.step > step) {
            return pace.step;
        }
    }
    return step;
}

int Pace_Load(const std::string& path, std::string* warning) {
    // Without blocking: a named pipe in the file's place would hold the game
    // before its menu until someone wrote to it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return kDesignPaceStep;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        if (warning != nullptr) {
            *warning = "TYPIST: \"" + path + "\" is not a plain file, playing at " +
                       Pace_Name(kDesignPaceStep) + " and remembering no pace";
        }
        return kDesignPaceStep;
    }
    char line[kPaceLineSize] = {0};
    ssize_t got = 0;
    do {
        got = read(fd, line, sizeof line - 1);
    } while (got < 0 && errno == EINTR);
    close(fd);
    if (got > 0) {
        // The first line, without its line end.
        std::string name(line, static_cast<size_t>(got));
        name.resize(std::min(name.size(), name.find('\n')));
        while (!name.empty() && name.back() == '\r') {
            name.pop_back();
        }
        for (const Pace& pace : kPaces) {
            if (strcasecmp(name.c_str(), pace.name) == 0) {
                return pace.step;
            }
        }
    }
    if (warning != nullptr) {
        *warning =
            "TYPIST: \"" + path + "\" names no pace, playing at " + Pace_Name(kDesignPaceStep);
    }
    return kDesignPaceStep;
}

bool Pace_Save(const std::string& path, int step) {
    const char* name = Pace_Name(step);
    if (name == kCustomPaceName) {
        return false;
    }
    // Something that is not a plain file (a named pipe, a folder) in the
    // file's place is not ours to replace.
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        return false;
    }
    // Written beside and renamed over the old file, so that a write cut
    // short never leaves a file that names no pace.
    const std::string fresh = path + ".new";
    std::FILE* file = std::fopen(fresh.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fprintf(file, "%s\n", name) > 0;
    const bool closed = std::fclose(file) == 0;
    const bool renamed = written && closed && std::rename(fresh.c_str(), path.c_str()) == 0;
    if (!renamed) {
        std::remove(fresh.c_str());
    }
    Storage_Flush();
    return renamed;
}
