#pragma once

#include <memory>
#include <vector>

class _Map;

// Stand-in for one penguin: where it stands and its patrol kind (0..5), which
// picks its light slot.
class _Penguin {
public:
    _Penguin(float startX, float startY, int kind);
    virtual ~_Penguin() = default;

    float x;
    float y;
    int lightIndex;
};

// Stand-in for the penguins until the real patrols land.
class _PenguinSystem {
public:
    _PenguinSystem();
    virtual ~_PenguinSystem();

    void spawnPenguins(_Map* map);
    void drawPenguins(_Map* map);

    // In spawn order.
    std::vector<std::unique_ptr<_Penguin>> penguins;
};

// Created and deleted by main.
extern _PenguinSystem* pPenguinSystem;
