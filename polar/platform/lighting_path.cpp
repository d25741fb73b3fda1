/*
 * Answers no, so the lights are summed per pixel here.
 */
#include "platform/lighting_path.h"

bool lightThroughMap() {
    return false;
}
