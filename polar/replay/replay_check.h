#pragma once

#include <string>

#include "replay/replay_format.h"

// `polar --replay FILE --verify`: the run played through the rules without a
// window and without waiting for the clock, and its end compared with what
// its header says. Exit statuses (README and docs/polar-replays.md list them):
constexpr int kReplayCheckPassed = 0;      // the run ends as its header says
constexpr int kReplayCheckDiffers = 3;     // it ends otherwise (outcome, time or snow)
constexpr int kReplayCheckRefused = 4;     // another version's run, or another level's
constexpr int kReplayCheckUnreadable = 5;  // not a replay: unreadable, truncated, damaged

// Why this build will not play the run (another version, another level or
// other level data); empty when it will.
std::string replayRefusal(const Replay& replay);
// Reads and parses a replay file; false with a sentence for the player.
bool replayLoad(const std::string& path, Replay* replay, std::string* why);

struct ReplayCheck {
    int status = kReplayCheckPassed;
    std::string resultLine;  // the RESULT line the run ended with, if it ended
    std::string problem;     // why it did not pass
};

// Plays the run in the game's objects, which must exist (a window or not).
ReplayCheck replayCheckRun(const Replay& replay);

// The game's objects as the game makes them, on memory bitmaps, with the
// level file given (the first level when empty) and a silent sound; the
// library and its image add-on must be started. Run in the game's working
// directory (it loads the art). False, with why, when the level cannot be
// loaded.
bool replayBuildWorldWithoutWindow(const std::string& levelFile, std::string* why);

// The whole of --verify: builds the game's objects without a window, checks
// the run, prints the RESULT line on standard output and any problem on
// standard error; returns the exit status.
// levelFile: the level the run is played on (polar --level), or "" for the
// first level.
int replayVerifyFile(const std::string& path, const std::string& levelFile);
