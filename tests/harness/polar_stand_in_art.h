// Stand-in art, so the game can be run before the shipped art exists.
#pragma once

#include <string>

namespace blackbox {

// polar_blackbox_helper art DIR: writes every image the game loads under
// DIR/gfx, in plain colours.
int art(const std::string& dir);

}  // namespace blackbox
