#pragma once

// Allegro's BMP loader accepts a file cut short and fills the rows it could
// not read with black. For the tile sheet that is no picture of a level: black
// is the wall colour of the collision image, so half the level would turn to
// wall. The map asks this before it trusts a loaded sheet.

// True when path is an uncompressed BMP whose header promises more pixel data
// than the file holds. False for a complete file, and for anything it cannot
// judge (no such file, not a BMP, a compressed BMP): the loader decides those.
bool bmpFileIsShort(const char* path);
