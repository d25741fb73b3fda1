/*
 * Settles the language code from the command line and the settings file, with an empty code
 * standing for the system's languages. Start and Remember each load the file afresh, so neither
 * needs the other to have run.
 */
#include "shell/language_setup.h"

#include <raylib.h>

#include <vector>

#include "lang/language.h"
#include "records/storage.h"
#include "shell/command_line.h"

namespace {
std::string Remembered(const SavedOptions& saved) {
    return saved.language == kOptionsSystemLanguage ? "" : saved.language;
}
}  // namespace

std::string Language_Choice(const std::string& commandLine, const SavedOptions& saved) {
    if (commandLine.empty()) {
        return Remembered(saved);
    }
    // With "de" saved, "auto" gives "" and "fr" gives "fr"; the saved code counts only when the
    // argument is empty.
    return commandLine == kLanguageAuto ? "" : commandLine;
}

std::string Language_Start(const std::string& commandLine) {
    // Warnings about the file wait for the options screen or the sound's own
    // reading, which report them to the log.
    const SavedOptions saved = OptionsFile_Load(Storage_Path(kOptionsFileName), nullptr);
    std::string choice = Language_Choice(commandLine, saved);
    lang::useLanguage(kTypistDomain, choice);
    return choice;
}

void Language_Remember(const std::string& commandLine) {
    if (commandLine.empty()) {
        return;
    }
    const std::string path = Storage_Path(kOptionsFileName);
    const SavedOptions saved = OptionsFile_Load(path, nullptr);
    // Starts from what the file held, so only the language differs in what is saved.
    SavedOptions chosen = saved;
    chosen.language = commandLine == kLanguageAuto ? "" : commandLine;
    // The comparison comes first: repeating the remembered code writes nothing.
    if (chosen.language != saved.language && !OptionsFile_Save(path, chosen, kOptionLanguage)) {
        TraceLog(LOG_WARNING, "TYPIST: cannot write \"%s\", the language is not remembered",
                 path.c_str());
    }
}
