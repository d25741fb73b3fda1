#include "records/pace.h"

#include <strings.h>

#include <cstdio>

#include "platform/files.h"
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
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return kDesignPaceStep;
    }
    char line[kPaceLineSize] = {0};
    const bool read = std::fgets(line, sizeof line, file) != nullptr;
    std::fclose(file);
    if (read) {
        std::string name = line;
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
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
    // Written beside and renamed over the old file, so that a write cut
    // short never leaves a file that names no pace.
    const std::string fresh = path + ".new";
    std::FILE* file = std::fopen(fresh.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fprintf(file, "%s\n", name) > 0;
    const bool closed = std::fclose(file) == 0;
    const bool renamed = written && closed && File_Replace(fresh, path);
    if (!renamed) {
        std::remove(fresh.c_str());
    }
    Storage_Flush();
    return renamed;
}
