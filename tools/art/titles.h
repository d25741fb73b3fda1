#pragma once

#include <string>
#include <utility>
#include <vector>

#include "canvas.h"

// The title images of both games and typist's particle texture, each with
// the path it is saved under.
std::vector<std::pair<std::string, Canvas>> makeTitles();
