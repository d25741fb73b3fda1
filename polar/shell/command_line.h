#pragma once

#include <string>

#include "platform/multisample.h"

// polar's command line: --help, --version, --fullscreen, --multisample,
// --level, --replay, --verify and --language. Without options
// the game starts as it always has. Each option is one row of the table in
// command_line.cpp.

// What the player asked for.
struct PolarOptions {
    bool help = false;
    bool version = false;
    // Start in full screen on the current monitor instead of a window.
    bool fullscreen = false;
    // How the window is multisampled: "auto", "off" or a sample count.
    std::string multisample = kMultisampleAuto;
    // A level file to play instead of the first level (F5 reads it again).
    std::string levelFile;
    // A recorded run to play back in the window instead of the start screen.
    std::string replayFile;
    // With a replay: check it without a window instead (docs/polar-replays.md).
    bool verify = false;
    // --language: a language code, or kLanguageAuto for the system's; empty
    // when not given (the settings file's choice stands).
    std::string language;
};

constexpr const char* kLanguageAuto = "auto";

// What main does after reading the command line: start the game with the
// options, or print a text and end with a status.
struct CommandLine {
    bool run = true;
    int status = 0;
    std::string output;  // for standard output: the help or the version
    std::string error;   // for standard error: what was wrong and what to try
    PolarOptions options;
};

// Status for an unknown option, a missing or bad value, or a stray argument.
constexpr int kStatusUsage = 2;

CommandLine parseCommandLine(int argc, const char* const* argv);

// The game's version, as --version prints it.
const char* polarVersion();

// Writes the command line's texts; returns the status to end with.
int reportCommandLine(const CommandLine& commandLine);
