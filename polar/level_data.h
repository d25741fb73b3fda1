#pragma once

#include <cstdint>

// The built-in level: [0] the object layer (low byte wall bits, high byte the
// object code as a signed byte), [1] the tile layer (sheet tile numbers from
// 1; 0 or less draws nothing). 40 rows of 80 cells, row 0 first.
extern const int16_t levelData[2][40][80];
