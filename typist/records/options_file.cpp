/*
 * Reads the word list, language and full screen options from setting lines, and writes back those
 * the caller marks as changed. Parsing starts from the defaults and replaces a value only when its
 * line passes a check, so one bad line costs one option. Merging and saving both build their key
 * and value pairs from the same table and leave the text itself to the setting lines code.
 */
#include "records/options_file.h"

#include <algorithm>

#include "platform/files.h"
#include "records/setting_lines.h"

namespace {
constexpr const char* kWordListKey = "word_list";
constexpr const char* kFullScreenKey = "full_screen";
constexpr const char* kLanguageKey = "language";

// Ties a key's name in the file to its bit in the changed mask. A new option needs a row in this
// table and a branch in both ValueOf and OptionsFile_Parse.
struct OwnedKey {
    const char* name;
    OptionsKey bit;
};
constexpr OwnedKey kOwnedKeys[] = {{kWordListKey, kOptionWordList},
                                   {kFullScreenKey, kOptionFullScreen},
                                   {kLanguageKey, kOptionLanguage}};

bool GoodPath(const std::string& value) {
    return !value.empty() && value.size() <= kOptionsPathMost &&
           std::none_of(value.begin(), value.end(),
                        [](char c) { return static_cast<unsigned char>(c) < ' '; });
}

// Letters, digits, '_' and '-': a code as the catalogues' folders are named.
bool GoodLanguage(const std::string& value) {
    return !value.empty() && value.size() <= kOptionsLanguageMost &&
           std::all_of(value.begin(), value.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-';
           });
}

std::string ValueOf(const char* key, const SavedOptions& options) {
    // An empty string in memory means the default, but an empty value would fail GoodPath when
    // read back. The default is therefore written as a word of its own, which OptionsFile_Parse
    // turns into an empty string again.
    if (std::string(key) == kWordListKey) {
        return options.wordList.empty() ? kOptionsBuiltInList : options.wordList;
    }
    if (std::string(key) == kLanguageKey) {
        return options.language.empty() ? kOptionsSystemLanguage : options.language;
    }
    // Reached by any key not handled above, so a key added without its own branch would be written
    // as 1 or 0.
    return options.fullScreen ? "1" : "0";
}

// The keys of `changed` with their values, for the settings file.
std::vector<SettingValue> ChangedValues(const SavedOptions& options, unsigned changed) {
    std::vector<SettingValue> values;
    for (const OwnedKey& owned : kOwnedKeys) {
        if ((changed & owned.bit) != 0) {
            values.push_back({owned.name, ValueOf(owned.name, options)});
        }
    }
    return values;
}
}  // namespace

SavedOptions OptionsFile_Parse(const std::string& text, const std::string& path,
                               std::vector<std::string>* warnings) {
    SavedOptions options;
    for (const std::string& line : SettingLines_Split(text)) {
        std::string key;
        std::string value;
        SettingLines_Key(line, &key, &value);
        // Stays true for a key not known here, so such lines pass without a warning.
        bool good = true;
        if (key == kWordListKey) {
            good = GoodPath(value);
            if (good) {
                options.wordList = value == kOptionsBuiltInList ? "" : value;
            }
        } else if (key == kLanguageKey) {
            // The check comes before the comparison, so the word for the system's language must
            // itself pass it. When a key appears twice, the last good line wins.
            good = GoodLanguage(value);
            if (good) {
                options.language = value == kOptionsSystemLanguage ? "" : value;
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
    return SettingLines_Merge(text, ChangedValues(options, changed));
}

SavedOptions OptionsFile_Load(const std::string& path, std::vector<std::string>* warnings) {
    const FileBytes file(path);
    // A missing file gives the defaults silently; only a failed read is worth a warning.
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
    return SettingLines_Save(path, ChangedValues(options, changed));
}
