#include "footstep.h"
#include "map.h"
#include "santa.h"

// Footprints in the snow. Their laying, fading and drawing are still to come;
// until then Santa leaves no prints and the list stays empty.

void _Santa::layFootsteps(_Map* /*map*/) {}

void _Santa::fadeFootsteps(int /*flakeCount*/) {}

void _Santa::drawFootsteps(_Map* /*map*/) {}
