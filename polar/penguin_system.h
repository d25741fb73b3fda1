#pragma once

class _Map;

// Stand-in for the penguins until the real patrols land.
class _PenguinSystem {
public:
    _PenguinSystem();
    virtual ~_PenguinSystem();

    void spawnPenguins(_Map* map);
    void drawPenguins(_Map* map);
};

// Created and deleted by main.
extern _PenguinSystem* pPenguinSystem;
