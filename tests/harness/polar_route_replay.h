// Checks a planned route as a loaded machine may replay it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace blackbox {

// polar_blackbox_helper check seen|dolphin|game SCRIPT [LEVEL]: replays the
// script on the level file (the first level by default) with a start that
// comes earlier or later and holds that end a few ticks early or late; 1 when
// any of them fails.
int check(const std::string& what, const std::string& file, const std::string& levelFile);

// Plays a script's steps (hold, wait, seek, mark) in the simulated game, each
// hold lengthened by drift ticks (2 and -2: alternately one short and long);
// tick runs one tick, mark is told each mark's name when it is reached.
void runScript(const std::vector<std::string>& lines, int drift, const std::function<void()>& tick,
               const std::function<void(const char*)>& mark);

}  // namespace blackbox
