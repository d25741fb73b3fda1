// How the scene's lights are summed on this platform.
#pragma once

// True where the lights go through a light map (the shader system's
// lightMapped): in a page, whose browser renders WebGL on the processor
// when the machine has no graphics card, and spent most of each frame
// summing lights per pixel there. The desktop sums them per pixel, exactly.
bool lightThroughMap();
