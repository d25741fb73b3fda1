#pragma once

#include <allegro5/allegro.h>

#include <string>

class _Map;

// Stand-in for Santa until the real one lands: the calls the shell makes and
// the counters the HUD and start screen read, nothing more.
class _Santa {
public:
    _Santa();
    virtual ~_Santa();

    void loadGfx();
    void handleKey(const ALLEGRO_EVENT& event);
    void update(_Map* map, int flakes, bool playing);
    void draw();
    void drawFootsteps(_Map* map);
    void setFish(int count);
    void setLives(int count);

    float x = 500.0f;
    float y = 180.0f;
    int lives = 3;
    int fish = 3;
    int dolphinIndex = 0;
    float radarLevel = 0.0f;
    std::string livesText = "x3";
    std::string fishText = "x3";
};

// Created and deleted by main.
extern _Santa* pSanta;
