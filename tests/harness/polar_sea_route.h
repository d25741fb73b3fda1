// The route into the sea for the sea-fall test, found by trying the arrow
// keys on the game itself from every start a replay may make.
#pragma once

namespace blackbox {

// polar_blackbox_helper route: prints the arrow keys that walk Santa from
// his start into open water without a penguin seeing him, as lines
// "hold KEY TICKS" (hold KEY for TICKS ticks, then release it), the last one
// ending in the sea. 1 when no such route is found.
int route();

}  // namespace blackbox
