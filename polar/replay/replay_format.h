#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A recorded run as text: one English header line, then what reached the
// rules, tick by tick, run-length coded, then an end line with the tick the
// recording stopped at and a checksum of everything before it.
//
//   polar replay 1; version 1.0.0; level level1; data 5c1f...; seed 42; outcome won; ticks 9135
//   240R 35r 0U 12u 3P118 891S ...
//   end 9135 0123456789abcdef
//
// Each event is "<ticks since the previous event><letter>[<number>]":
//   L R U D F   Santa is given a press of Left, Right, Up, Down or Space;
//   l r u d f   the same keys let go;
//   P<n>        the game was paused here for n ticks of the clock;
//   S           the snow switched between light and heavy in this tick.
// The keys of tick T are given before the T+1-th tick of the rules runs; a
// snow switch is written with the count of ticks after the one it came in.

// The format's own version: the first number in the header.
constexpr int kReplayFormatVersion = 1;
// Ten hours of play: longer runs are refused, so every count read stays far
// from overflow.
constexpr int kReplayMostTicks = 10 * 60 * 60 * 60;
// More than a run can press in that time at one event a tick, four times over.
constexpr size_t kReplayMostEvents = 4u * static_cast<size_t>(kReplayMostTicks);

enum class ReplayEventKind { kPress, kRelease, kPause, kSnow };

struct ReplayEvent {
    int tick = 0;
    ReplayEventKind kind = ReplayEventKind::kPress;
    int key = 0;         // an Allegro key code, for presses and releases
    int pauseTicks = 0;  // for a pause
    bool operator==(const ReplayEvent& other) const {
        return tick == other.tick && kind == other.kind && key == other.key &&
               pauseTicks == other.pauseTicks;
    }
};

struct Replay {
    std::string version;    // the game's version that recorded it
    std::string level;      // the level's name
    std::string levelData;  // the hash of the level's data, 16 hex digits
    uint32_t seed = 0;      // what rand was seeded with when the game began
    std::string outcome;    // as the results file writes it: "won", "quit"...
    int ticks = 0;          // the time the header claims, in ticks
    int endTick = 0;        // the tick the recording stopped at
    std::vector<ReplayEvent> events;
};

// The file's text.
std::string replayFormat(const Replay& replay);
// Reads a file's text; false with a sentence for the player in *why when it
// is not a replay or is truncated or damaged.
bool replayParse(const std::string& text, Replay* replay, std::string* why);

// The 64-bit FNV-1a hash of some bytes, as 16 hex digits.
std::string replayHash(const void* bytes, size_t size);

// The letter of one of Santa's keys (upper case: a press), or 0.
char replayKeyLetter(int key);
