#include "records/pace.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "lang/translate.h"
#include "platform/files.h"
#include "records/storage.h"

const Pace kPaces[kPaceCount] = {
    {TR_NOOP("Learner"), 4},
    {TR_NOOP("Average"), 8},
    {TR_NOOP("Fast"), 15},
    {TR_NOOP("Zindle"), kDesignPaceStep},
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

const char* Pace_ShownName(int step) {
    return Tr(Pace_Name(step));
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
    const FileBytes file(path);
    if (file.outcome != FileOutcome::kRead) {
        if (file.error == kFileNotPlain && warning != nullptr) {
            *warning = "TYPIST: \"" + path + "\" is not a plain file, playing at " +
                       Pace_Name(kDesignPaceStep) + " and remembering no pace";
        }
        return kDesignPaceStep;
    }
    const size_t got = std::min(file.size, static_cast<size_t>(kPaceLineSize - 1));
    if (got > 0) {
        // The first line, without its line end.
        std::string name(file.data, got);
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
    if (File_IsOther(path)) {
        return false;
    }
    // Written beside and put in its place, so that a write cut short never
    // leaves a file that names no pace.
    const bool saved = File_WriteReplacing(path, std::string(name) + "\n");
    Storage_Flush();
    return saved;
}
