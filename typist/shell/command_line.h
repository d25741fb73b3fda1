// The typing game's command line: --help, --version, --fullscreen,
// --words FILE, --text FILE, --speed PIXELS and --multisample VALUE. Without options the game
// starts as it always has. Each option is one row of the table in command_line.cpp.
#pragma once
#include <string>

#include "platform/multisample.h"

constexpr const char* kDefaultWordsFile = "words";
// The first level row's step: pixels a word moves each frame.
constexpr int kDefaultSpeed = 25;
// A word never moves more than the window's width in one frame.
constexpr int kMaxSpeed = 800;
// Status for an unknown option, a missing or bad value, or a stray argument.
constexpr int kStatusUsage = 2;
// Status when no window can be shown: there is nothing to play on.
constexpr int kExitNoWindow = 1;
// Status when the graphics driver cannot give the OpenGL the library draws with.
constexpr int kExitOldOpenGl = 3;

struct TypistOptions {
    bool help = false;
    bool version = false;
    bool fullscreen = false;  // start in full screen on the current monitor
    std::string wordsFile = kDefaultWordsFile;
    bool wordsGiven = false;  // --words overrides the options screen's list for this run
    std::string textFile;     // --text: a passage typed in order; empty for words
    int speed = kDefaultSpeed;
    bool speedGiven = false;  // --speed overrides the remembered pace for this run
    // How the window is multisampled: "auto", "off" or a sample count.
    std::string multisample = kMultisampleAuto;
};

// What main does after reading the command line: start the game with the
// options, or print a text and end with a status.
struct CommandLine {
    bool run = true;
    int status = 0;
    std::string output;  // for standard output: the help or the version
    std::string error;   // for standard error: what was wrong and what to try
    TypistOptions options;
};

CommandLine CommandLine_Parse(int argc, const char* const* argv);
// Writes the command line's texts; returns the status to end with.
int CommandLine_Report(const CommandLine& commandLine);
