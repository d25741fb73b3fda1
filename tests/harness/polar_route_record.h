// A planned route recorded as the game records a game: a replay file that
// `polar --replay` plays tick for tick, so a black-box test can watch a
// route without timing key presses.
#pragma once

#include <string>

namespace blackbox {

// polar_blackbox_helper record SCRIPT OUT.replay [TAIL [keep]]: "Play" chosen
// in the simulated game, the script's steps played from its "begin", and
// then, for a game the rules have not ended, TAIL ticks more (default 0)
// before it is left as Escape leaves it. With keep the game also keeps its
// run as the game does, in the working directory (last.replay and, won,
// level1-best.replay with its ghost). Prints "mark NAME TICK" for each mark
// and "end OUTCOME TICKS"; 1 when the file cannot be written.
int record(const std::string& script, const std::string& out, int tail, bool keep);

}  // namespace blackbox
