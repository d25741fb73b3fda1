// How well a screenshot shows an expected picture, each answer printed as
// numbers for the test to judge. 2 when a picture cannot be read.
#pragma once

namespace blackbox {

// polar_blackbox_helper maskdiff SHOT.png EXPECTED.png
// Of the bright pixels of the expected picture (text, icons), how many the
// shot shows otherwise: prints the count and how many were compared.
int maskdiff(const char* shotFile, const char* expectedFile);

// polar_blackbox_helper shapematch SHOT.png SHAPE.png
// How well a shot shows a picture drawn over black: the correlation of
// their brightness over the picture's bounding box widened by 4 pixels,
// from -1 to 1. The light over the scene scales and shifts the shot's
// brightness, which leaves the correlation as it is; plain water next to a
// dolphin's shape gives about 0, the dolphin itself close to 1. Snowflakes
// in the shot are left out.
int shapematch(const char* shotFile, const char* shapeFile);

// polar_blackbox_helper maskfind SHOT.png EXPECTED.png RANGE
// Where in the shot the bright pixels of the expected picture show best,
// moved by up to RANGE pixels each way: prints "DX DY WRONG COMPARED".
int maskfind(const char* shotFile, const char* expectedFile, int range);

}  // namespace blackbox
