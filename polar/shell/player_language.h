#pragma once

#include <string>

// The language polar speaks in: --language when given (and then kept in
// settings.txt, so the next start speaks it too), else the settings file's
// choice, else the system's (lang/system_language.h). A language without a
// catalogue is English, without a word on screen. The log says which.

constexpr const char* kPolarCatalogue = "polar";

// "auto" or the code chosen.
extern std::string playerLanguage;

// At start-up, before any text is shown. option: --language's value, empty
// when not given; remember: keep it in the settings (not for --help).
// Returns the line for the log ("Language: de (settings.txt)"), or nothing
// for English that nobody chose (the log as it always was).
std::string playerLanguageStart(const std::string& option, bool remember);
// The options' new choice ("auto" or a code): Tr speaks it at once; the
// options screen keeps it in settings.txt with its other rows.
void playerLanguageUse(const std::string& code);
