// The game's screen in a page: the canvas is always 800 x 600 pixels, and the
// page's style sheet scales it to the browser's window keeping its aspect
// ratio, as the desktop scales its canvas onto a larger window. Full screen
// is the browser's own (F11).
#include <emscripten/emscripten.h>

#include "screen.h"

namespace {
int framesShown = 0;
}  // namespace

// Frames drawn so far (menu and game), for the page's tests and benchmarks.
extern "C" EMSCRIPTEN_KEEPALIVE int Screen_FramesShown() {
    return framesShown;
}

void Screen_Open(bool /*startFullscreen*/) {}

void Screen_BeginFrame() {
    BeginDrawing();
}

void Screen_EndFrame() {
    EndDrawing();
    ++framesShown;
}

bool Screen_Scaling() {
    return false;
}

void Screen_Close() {}
