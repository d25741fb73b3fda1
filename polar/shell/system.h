#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/plain_program.h"
#include "platform/tick_length.h"
#include "platform/window_size.h"
#include "shell/text_fit.h"

// The library, the window and everything that belongs to it: display, tick
// timer, event queue, fonts, the scene buffer, the fade overlay and the title
// image, plus the flags the shell's loops share.

constexpr int kDisplayRefreshRate = 60;
constexpr const char* kFontFile = "gfx/manaspc.ttf";
constexpr int kFontSize = 30;
constexpr int kFontSmallSize = 24;
constexpr int kFontLargeSize = 34;
// The smallest a text shrinks to when a language's words are longer than
// its place (text_fit.h): still read easily at arm's length.
constexpr int kFontTinySize = 18;
constexpr const char* kTitleFile = "gfx/title.png";
// Text shadows sit this many pixels below the text, not to its side.
constexpr float kTextShadowOffset = 2.0f;

class _System {
public:
    _System();
    virtual ~_System();

    // Sets up the library and the window; every failure is fatal, so on
    // return every member is valid.
    void init();
    void targetBuffer();
    void targetBackbuffer();
    void drawBuffer();
    void drawText(ALLEGRO_FONT* textFont, ALLEGRO_COLOR color, float x, float y, int align,
                  const char* text);
    // A text a player reads, inside its place: in textFont while it fits,
    // else smaller or wrapped (text_fit.h), never cut off.
    void drawTextIn(ALLEGRO_FONT* textFont, ALLEGRO_COLOR color, const TextPlace& place,
                    const char* text);
    void drawFade();
    // Black over the whole window at the given alpha (the pause dims with it).
    void drawDim(float alpha);
    void loadTitle();

    // Set by main before init: the window starts in full screen.
    bool startFullscreen = false;
    bool running = false;
    bool redraw = true;
    float fade = 0.0f;
    // Ticks left in the current timed phase; the start screen sets it first.
    int countdown = 0;
    ALLEGRO_DISPLAY* display = nullptr;
    ALLEGRO_EVENT_QUEUE* eventQueue = nullptr;
    ALLEGRO_TIMER* timer = nullptr;
    ALLEGRO_BITMAP* imgBuffer = nullptr;
    // Opaque black, the fade's colour. The fade draws it as a black
    // rectangle with the fade as alpha, the same pixels as drawing this
    // image tinted, without reading a texture for every pixel.
    ALLEGRO_BITMAP* imgBuffer2 = nullptr;
    ALLEGRO_BITMAP* imgTitle = nullptr;
    ALLEGRO_COLOR colorShadow{};
    // The fonts are not destroyed by the destructor; the library's shutdown
    // releases them.
    ALLEGRO_FONT* font = nullptr;
    ALLEGRO_FONT* fontSmall = nullptr;
    ALLEGRO_FONT* fontLarge = nullptr;
    ALLEGRO_FONT* fontTiny = nullptr;

private:
    // The fade is a plain filled rectangle.
    PlainProgram fadeProgram{PlainProgram::Kind::kColoured};
};

// What drawTextIn drew: the render tests check every text of every screen
// against its place, the window and the font's letters.
struct DrawnText {
    std::string text;
    TextPlace place;
    ALLEGRO_FONT* font;  // the one it was drawn in
    std::vector<std::string> lines;
    float top;  // of the first line
    float lineHeight;
};
// Told of each text drawTextIn draws, when set; nothing in the game sets it.
extern std::function<void(const DrawnText&)> textDrawnObserver;

// Created first and deleted first by main.
extern _System* pSystem;
