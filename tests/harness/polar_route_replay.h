// Checks a planned route as a loaded machine may replay it.
#pragma once

#include <string>

namespace blackbox {

// polar_blackbox_helper check seen|dolphin|game SCRIPT: replays the script
// with a start that comes earlier or later and holds that end a few ticks
// early or late; 1 when any of them fails.
int check(const std::string& what, const std::string& file);

}  // namespace blackbox
