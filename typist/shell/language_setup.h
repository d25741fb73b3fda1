// The language typist speaks to the player: the one --language names, else
// the one the settings file remembers (the options screen's choice, or an
// earlier --language), else the system's (LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG; Windows' display language; the browser's languages on the page).
// An unknown language plays in English without a word on screen.
#pragma once
#include <string>

#include "records/options_file.h"

// The code to translate into ("" for the system's languages), from the
// command line's code ("" when none was given; "auto" for the system's) and
// the remembered options.
std::string Language_Choice(const std::string& commandLine, const SavedOptions& saved);
// Reads the settings file and translates into the chosen language; returns
// the choice.
std::string Language_Start(const std::string& commandLine);
// Remembers the command line's code in the settings file when it differs
// from the remembered one; nothing when none was given.
void Language_Remember(const std::string& commandLine);
