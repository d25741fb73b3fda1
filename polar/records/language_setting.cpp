/*
 * Turns the language line of the settings text into a code and back. Loading reads the file,
 * splits it into lines and has the value checked; saving passes the old and the new code on as key
 * and value pairs.
 */
#include "records/language_setting.h"

#include "lang/language_choice.h"
#include "platform/files.h"
#include "records/settings_file.h"

LanguageSettingRead languageSettingRead(const std::vector<SettingLine>& lines,
                                        const std::string& path) {
    LanguageSettingRead read;
    // Filled before the early returns, so the key counts as known even when its value is missing
    // or rejected.
    read.knownKeys = {kLanguageKey};
    const std::string* value = settingLinesFind(lines, kLanguageKey);
    if (value == nullptr || *value == kLanguageSystem) {
        return read;
    }
    const std::string code = lang::normaliseCode(*value);
    if (code.empty()) {
        // The code keeps its default, so "../x" gives "auto" and one warning.
        read.warnings.push_back(path + ": " + kLanguageKey + " is not a language code");
        return read;
    }
    read.code = code;
    return read;
}

SettingValues languageSettingValues(const std::string& code) {
    // An empty code and "auto" give the same pair.
    return {{kLanguageKey, code.empty() ? kLanguageSystem : code}};
}

std::string languageSettingLoad(const std::string& path, std::vector<std::string>* warnings) {
    std::string text;
    std::string why;
    const FileKind kind = fileRead(path, &text, &why);
    // A missing file adds no warning, unlike one that cannot be read.
    if (kind == FileKind::kMissing) {
        return kLanguageSystem;
    }
    if (kind != FileKind::kPlain) {
        warnings->push_back("Cannot read " + path + " (" + why + "), the language is the system's");
        return kLanguageSystem;
    }
    LanguageSettingRead read = languageSettingRead(settingLinesParse(text), path);
    warnings->insert(warnings->end(), read.warnings.begin(), read.warnings.end());
    return read.code;
}

bool languageSettingSave(const std::string& path, const std::string& before,
                         const std::string& after, std::string* why) {
    return settingValuesSave(path, languageSettingValues(before), languageSettingValues(after),
                             why);
}
