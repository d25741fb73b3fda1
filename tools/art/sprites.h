#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

// Santa's frames, the footprint, the HUD icons, the dolphin, the radar, the
// penguins and the snowflake, each with the path it is saved under.
std::vector<std::pair<std::string, Canvas>> makeSprites();
