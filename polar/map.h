#pragma once

#include <cstdint>

class _Santa;

// Stand-in for the level until the real map lands: the calls the shell makes
// and the camera.
class _Map {
public:
    _Map();
    virtual ~_Map();

    void loadLevel(int level);
    void drawTiles();
    void drawOverSanta(_Santa* santa);

    // The level pixel at the window's top-left corner.
    float camX = 0.0f;
    float camY = 0.0f;
    // How far the camera moved in the current tick; the snow drifts with it.
    float scrollDX = 0.0f;
    float scrollDY = 0.0f;
    float maxCamY = 520.0f;
    // Wall bits (low byte) and object code (high byte) of each cell, [row][col].
    int16_t objectLayer[40][80] = {};
};

// Created and deleted by main.
extern _Map* pMap;
