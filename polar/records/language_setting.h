#pragma once

#include <string>
#include <vector>

#include "records/settings_lines.h"

// The language the player chose, kept in settings.txt as "language=de", or
// "language=auto" for the system's (the default, also when the line is
// missing). Written only when the player chooses (--language, the options),
// merged under the file's lock with the file's other lines like every
// setting of the file.

constexpr const char* kLanguageKey = "language";
constexpr const char* kLanguageSystem = "auto";

struct LanguageSettingRead {
    std::string code = kLanguageSystem;  // "auto" or a language code
    std::vector<std::string> knownKeys;
    std::vector<std::string> warnings;  // one line for the log, or none
};

// A value that names no language ("../x", "deutsch") is a problem, and the
// system's language is used.
LanguageSettingRead languageSettingRead(const std::vector<SettingLine>& lines,
                                        const std::string& path);
SettingValues languageSettingValues(const std::string& code);

// The file's choice; a missing or unreadable file gives "auto", its
// problems in *warnings.
std::string languageSettingLoad(const std::string& path, std::vector<std::string>* warnings);
// Saves the change from before to after into the file as it is now.
bool languageSettingSave(const std::string& path, const std::string& before,
                         const std::string& after, std::string* why);
