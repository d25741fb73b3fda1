#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

// The library, the window, the timer, the event queue, the fonts and the
// off-screen images, with the flags the shell's loops share.
// Created and set up first by main, deleted first.
class _System {
public:
    bool running = false;
    bool redraw = true;
    float fade = 0;
    int countdown = 0;
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_TIMER* timer = nullptr;
    ALLEGRO_BITMAP* imgBuffer = nullptr;
    ALLEGRO_BITMAP* imgBuffer2 = nullptr;
    ALLEGRO_BITMAP* imgTitle = nullptr;
    ALLEGRO_COLOR colorShadow{0, 0, 0, 1};
    ALLEGRO_FONT* font = nullptr;
    ALLEGRO_FONT* fontSmall = nullptr;
    ALLEGRO_FONT* fontLarge = nullptr;

    _System() = default;
    _System(const _System&) = delete;
    _System& operator=(const _System&) = delete;
    virtual ~_System();

    void init();
    void targetBuffer();
    void targetBackbuffer();
    void drawBuffer();
    void drawText(ALLEGRO_FONT* textFont, ALLEGRO_COLOR color, float x, float y, int align,
                  const char* text);
    void drawFade();
    void loadTitle();
};

extern _System* pSystem;
