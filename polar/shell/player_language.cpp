/*
 * Chooses the language at start-up and changes it later, keeping the choice in playerLanguage and
 * handing it to the lang library. The choice and the language in use can differ, so the log line
 * names what useLanguage returned, together with where the choice came from.
 */
#include "shell/player_language.h"

#include <vector>

#include "lang/language.h"
#include "platform/game_log.h"
#include "records/language_setting.h"
#include "records/settings_file.h"
#include "records/storage.h"

std::string playerLanguage = kLanguageSystem;

namespace {
// The catalogue's language ("" is English) for a choice.
std::string use(const std::string& choice) {
    return lang::useLanguage(kPolarCatalogue, choice == kLanguageSystem ? "" : choice);
}

std::string logLine(const std::string& inUse, const char* source) {
    return "Language: " + (inUse.empty() ? std::string("English") : inUse) + " (" + source + ")";
}

// A save that fails leaves the choice for this run; the log says so.
std::string save(const std::string& before, const std::string& after) {
    // The text returned begins with "; " because the caller appends it to the log line; it is
    // empty when the save succeeded.
    std::string why;
    const std::string path = storagePath(kSettingsFileName);
    if (languageSettingSave(path, before, after, &why)) {
        return "";
    }
    return "; cannot write " + path + " (" + why + "), the language is not remembered";
}
}  // namespace

std::string playerLanguageStart(const std::string& option, bool remember) {
    std::vector<std::string> warnings;
    // Read even when an option is given: the option is saved only if it differs from what the file
    // holds, and the file's warnings are logged either way.
    const std::string kept = languageSettingLoad(storagePath(kSettingsFileName), &warnings);
    std::string line;
    if (!option.empty()) {
        playerLanguage = option == kLanguageSystem ? kLanguageSystem : option;
        line = logLine(use(playerLanguage), "--language");
        if (remember && playerLanguage != kept) {
            line += save(kept, playerLanguage);
        }
    } else {
        playerLanguage = kept;
        const std::string inUse = use(playerLanguage);
        // The game as it always was (English, nobody chose) adds no line.
        if (!inUse.empty() || kept != kLanguageSystem) {
            line = logLine(inUse, kept == kLanguageSystem ? "the system's" : "settings.txt");
        }
    }
    // Warnings are returned even when there is no language line for them to follow.
    for (const std::string& warning : warnings) {
        line += (line.empty() ? "" : "; ") + warning;
    }
    return line;
}

// Changes the running game and the log only; it writes no settings file.
void playerLanguageUse(const std::string& code) {
    playerLanguage = code;
    const std::string line = logLine(use(code), "chosen in the options");
    writeLog(line.c_str(), kStatusOk);
}
