#pragma once

// Minimal stand-in of the map for the snowfall on this branch: only the camera
// fields the snow reads. The real map replaces this file.
class _Map {
public:
    virtual ~_Map() = default;

    float camX = 0;
    float camY = 0;
    // How far the camera moved in the current tick.
    float scrollDX = 0;
    float scrollDY = 0;
    int maxCamY = 520;
};
