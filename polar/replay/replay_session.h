#pragma once

#include <cstdint>
#include <string>

#include "replay/replay_format.h"

// The record of the game being played, and the run being played back. Every
// game is recorded from "Play": the game's rand is seeded with a seed the record keeps,
// the snow starts afresh, and every key Santa is given, every pause and every
// switch of the snow is written down with its tick. When the game ends the
// run is kept as the last run and, won faster than the best, as the level's
// best. A run played back gives Santa its own keys instead of the player's.

enum class ReplayMode {
    kRecording,  // a game the player plays
    kWatching,   // a run played back in the window
    kChecking,   // a run played back without a window, as fast as it goes
};

extern ReplayMode replayMode;

// A game begins: the game's rand seeded (with the played-back run's seed, or a fresh
// one), the snow started afresh, the world settled at the level's start
// when the game starts there, and a record begun.
void replayGameBegins();
// Santa is given a key, as the design's key event (down or up).
void replayNoteSantaKey(bool down, int key);
// Whether the player's own keys reach Santa: not while a run plays back.
bool replayTakesPlayersKeys();
// The game was paused and goes on again.
void replayNotePause();
void replayNoteResume();
// After each tick of the rules: what the snow did, and a log line for a
// message that came up ("Tick 1234: You fell into the freezing sea!").
void replayNoteTickDone();
// The game ended with its RESULT line: a recorded run is kept; a played-back
// one's result is held for the check.
void replayGameEnded(const char* outcome, int ticks, const std::string& resultLine);

// What a game played back ended with.
struct ReplayResult {
    bool ended = false;
    std::string outcome;
    int ticks = 0;
    std::string line;  // the RESULT line
};
extern ReplayResult replayResult;

// A run to play back: the next game begins from its seed, in the given mode.
void replayPlayBack(const Replay& replay, ReplayMode mode);
// The run being recorded (for tests) and whether it started at the level's
// start, so that it can be played again.
const Replay& replayRecorded();
bool replayRecordedFromStart();
// The files the record is kept in are written only when this is set (the
// game sets it; tests that play games leave it off unless they check them).
extern bool replayKeepFiles;
