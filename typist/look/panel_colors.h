// The colours of the panels drawn over the game's backgrounds (the results
// card, the progress screen), so both read as one look.
#pragma once

#include <raylib.h>

constexpr Color kPanelColor = {20, 16, 40, 255};
constexpr Color kPanelBorderColor = {230, 41, 55, 255};
constexpr Color kPanelTitleColor = {230, 41, 55, 255};
constexpr Color kPanelTextColor = {245, 245, 245, 255};
