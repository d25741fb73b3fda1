#pragma once

#include <string>
#include <vector>

// The best run's path: where its Santa stood at each tick of play and the
// ticks its dolphins were fed, kept beside the best run ("level1-best.ghost")
// so a game can show it without playing the run again. Positions are Santa's
// sprite corner in the level, in whole pixels.
//
//   polar ghost 1; replay 0123456789abcdef; ticks 5200; fed 2149 4650
//   500,180 240*0,0 3*0,-1 ...
//
// The first pair is tick 0's place, then "[count*]dx,dy": the next count
// ticks each move by (dx, dy). The replay field is the hash of the best
// run's file: a ghost whose run was replaced is not shown.

struct GhostTrack {
    std::vector<int> x, y;      // index: ticks of play
    std::vector<int> fedTicks;  // the tick each dolphin was fed in, in order
};

std::string ghostFormat(const GhostTrack& track, const std::string& replayHash);
// False, with why, when the text is not a ghost of that replay or is damaged.
bool ghostParse(const std::string& text, const std::string& replayHash, GhostTrack* track,
                std::string* why);

// The note at a dolphin fed: the time this game is ahead ("-0:03.2") or
// behind ("+0:01.0") of the best run, which fed it at ghostTicks.
std::string ghostSplitText(int liveTicks, int ghostTicks);
