#include "records/options_file.h"

#include <algorithm>

#include "platform/files.h"
#include "records/storage.h"

namespace {
constexpr const char* kWordListKey = "word_list";
constexpr const char* kFullScreenKey = "full_screen";

struct OwnedKey {
    const char* name;
    OptionsKey bit;
};
constexpr OwnedKey kOwnedKeys[] = {{kWordListKey, kOptionWordList},
                                   {kFullScreenKey, kOptionFullScreen}};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The key of a key=value line; empty for any other line.
std::string KeyOf(const std::string& line) {
    const size_t equals = line.find('=');
    return equals == std::string::npos ? std::string() : line.substr(0, equals);
}

bool GoodPath(const std::string& value) {
    return !value.empty() && value.size() <= kOptionsPathMost &&
           std::none_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

std::string ValueOf(const char* key, const SavedOptions& options) {
    if (std::string(key) == kWordListKey) {
        return options.wordList.empty() ? kOptionsBuiltInList : options.wordList;
    }
    return options.fullScreen ? "1" : "0";
}
}  // namespace

SavedOptions OptionsFile_Parse(const std::string& text, const std::string& path,
                               std::vector<std::string>* warnings) {
    SavedOptions options;
    for (const std::string& line : Lines(text)) {
        const std::string key = KeyOf(line);
        const std::string value = line.substr(std::min(line.size(), key.size() + 1));
        bool good = true;
        if (key == kWordListKey) {
            good = GoodPath(value);
            if (good) {
                options.wordList = value == kOptionsBuiltInList ? "" : value;
            }
        } else if (key == kFullScreenKey) {
            good = value == "0" || value == "1";
            if (good) {
                options.fullScreen = value == "1";
            }
        }
        if (!good && warnings != nullptr) {
            warnings->push_back("TYPIST: \"" + path + "\": \"" + line.substr(0, kOptionsPathMost) +
                                "\" is not a setting, the default is kept");
        }
    }
    return options;
}

std::string OptionsFile_Merge(const std::string& text, const SavedOptions& options,
                              unsigned changed) {
    std::string merged;
    unsigned written = 0;
    for (const std::string& line : Lines(text)) {
        const std::string key = KeyOf(line);
        bool kept = true;
        for (const OwnedKey& owned : kOwnedKeys) {
            if (key != owned.name || (changed & owned.bit) == 0) {
                continue;
            }
            kept = false;
            if ((written & owned.bit) == 0) {
                merged += key + "=" + ValueOf(owned.name, options) + "\n";
                written |= owned.bit;
            }
        }
        if (kept && !line.empty()) {
            merged += line + "\n";
        }
    }
    for (const OwnedKey& owned : kOwnedKeys) {
        if ((changed & owned.bit) != 0 && (written & owned.bit) == 0) {
            merged += std::string(owned.name) + "=" + ValueOf(owned.name, options) + "\n";
        }
    }
    return merged;
}

SavedOptions OptionsFile_Load(const std::string& path, std::vector<std::string>* warnings) {
    const FileBytes file(path);
    if (file.outcome == FileOutcome::kMissing) {
        return SavedOptions{};
    }
    if (file.outcome == FileOutcome::kFailed) {
        if (warnings != nullptr) {
            warnings->push_back("TYPIST: cannot read \"" + path + "\" (" + file.error +
                                "), the options start as they were made");
        }
        return SavedOptions{};
    }
    return OptionsFile_Parse(std::string(file.data, file.size), path, warnings);
}

bool OptionsFile_Save(const std::string& path, const SavedOptions& options, unsigned changed) {
    std::string error;
    const bool saved = File_UpdateLocked(
        path,
        [&](const std::string& current, std::string* text) {
            *text = OptionsFile_Merge(current, options, changed);
            return true;
        },
        &error);
    Storage_Flush();
    return saved;
}
