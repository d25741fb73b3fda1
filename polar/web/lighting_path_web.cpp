// The page's lighting path (platform/lighting_path.h says why).
#include "platform/lighting_path.h"

bool lightThroughMap() {
    return true;
}
