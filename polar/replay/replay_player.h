#pragma once

#include <cstddef>
#include <string>

#include "replay/replay_format.h"

// Plays a recorded run back through the rules, a tick at a time: before
// each tick Santa is given the run's keys of that tick, as he was given them
// when it was played. The game must have begun from the run's seed
// (replayPlayBack, then "Play").
class ReplayPlayer {
public:
    explicit ReplayPlayer(Replay replay);

    // Gives Santa the run's keys up to the coming tick. A pause the run had
    // here stops it: its length in ticks of the clock is returned, and the
    // next call goes on after it. 0: the tick is ready to run.
    int prepareTick();
    // The coming tick of the rules; at the run's end a game still running is
    // left as its player left it (in the window through Escape's own way).
    void runTick(bool inWindow);
    // The game the run played has ended.
    bool ended() const;
    // Empty when the snow switched at the run's recorded ticks; otherwise
    // the first difference, in a sentence.
    std::string snowDifference() const;
    const Replay& replay() const { return replay_; }

private:
    Replay replay_;
    size_t next_ = 0;
};
