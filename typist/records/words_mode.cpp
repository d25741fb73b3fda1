#include "records/words_mode.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "lang/translate.h"
#include "platform/files.h"
#include "records/results.h"
#include "records/storage.h"

namespace {
// A mode's name is two short words; anything longer is not one of ours.
constexpr int kModeLineSize = 64;
}  // namespace

const char* WordsMode_Name(WordsMode mode) {
    switch (mode) {
        case WordsMode::kWeakKeys:
            return kModeWeakKeys;
        case WordsMode::kLesson:
            return kModeLesson;
        case WordsMode::kAll:
            break;
    }
    return kModeAll;
}

const char* WordsMode_ShownName(WordsMode mode) {
    switch (mode) {
        case WordsMode::kWeakKeys:
            return Tr("Weak keys");
        case WordsMode::kLesson:
            return Tr("Lesson");
        case WordsMode::kAll:
            break;
    }
    return Tr("All");
}

WordsMode WordsMode_Next(WordsMode mode, int direction) {
    const int count = static_cast<int>(kWordsModes.size());
    int at = 0;
    while (at < count && kWordsModes[static_cast<size_t>(at)] != mode) {
        ++at;
    }
    return kWordsModes[static_cast<size_t>(((at + direction) % count + count) % count)];
}

WordsMode WordsMode_Load(const std::string& path, std::string* warning) {
    // Looked at without blocking: a named pipe in the file's place would hold
    // the game before its menu until someone wrote to it.
    const FileBytes file(path);
    if (file.outcome != FileOutcome::kRead) {
        if (file.error == kFileNotPlain && warning != nullptr) {
            *warning = "TYPIST: \"" + path +
                       "\" is not a plain file, playing with all words and remembering no "
                       "words mode";
        }
        return WordsMode::kAll;
    }
    // The first line, without its line end.
    std::string name(file.data, std::min(file.size, static_cast<size_t>(kModeLineSize - 1)));
    name.resize(std::min(name.size(), name.find('\n')));
    while (!name.empty() && name.back() == '\r') {
        name.pop_back();
    }
    for (WordsMode mode : kWordsModes) {
        if (strcasecmp(name.c_str(), WordsMode_Name(mode)) == 0) {
            return mode;
        }
    }
    if (warning != nullptr) {
        *warning = "TYPIST: \"" + path + "\" names no words mode, playing with all words";
    }
    return WordsMode::kAll;
}

bool WordsMode_Save(const std::string& path, WordsMode mode) {
    // Written beside and renamed over, as the pace is: a write cut short
    // never leaves a file that names no mode.
    const bool saved = File_WriteReplacing(path, std::string(WordsMode_Name(mode)) + "\n");
    Storage_Flush();
    return saved;
}
