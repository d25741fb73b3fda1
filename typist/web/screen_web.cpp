// The game's screen in a page: the canvas is always 800 x 600 pixels, and the
// page's style sheet scales it to the browser's window keeping its aspect
// ratio, as the desktop scales its canvas onto a larger window. Full screen
// is the browser's own (F11).
//
// Under Asyncify the game's loops run as on the desktop, and the end of each
// frame is where the browser gets control: the program waits there for the
// next animation frame, while the browser shows the frame just drawn and
// delivers the page's key events.
#include <emscripten/emscripten.h>

#include "platform/audio.h"
#include "platform/screen.h"
#include "web/page_functions.h"

namespace {
int framesShown = 0;

}  // namespace

// Frames drawn so far (menu, game and card), for the page's tests and
// benchmarks.
extern "C" EMSCRIPTEN_KEEPALIVE int Screen_FramesShown() {
    return framesShown;
}

void Screen_Open(bool /*startFullscreen*/) {}

void Screen_BeginFrame() {
    BeginDrawing();
}

void Screen_EndFrame() {
    EndDrawing();
    // Every screen's frame ends here, so the music streams on each of them.
    Audio_Update();
    ++framesShown;
#ifdef TYPIST_WEB_ASYNCIFY
    Web_WaitForAnimationFrame();
#endif
}

bool Screen_Scaling() {
    return false;
}

bool Screen_Fullscreen() {
    return false;
}

void Screen_SetFullscreen(bool /*on*/) {}

bool Screen_CanSwitchFullscreen() {
    return false;
}

// The page's style sheet scales the canvas; the library's mouse position is
// in the canvas's own pixels already.
Vector2 Screen_Mouse() {
    return GetMousePosition();
}

void Screen_ShowPointer(bool shown) {
    if (shown) {
        ShowCursor();
    } else {
        HideCursor();
    }
}

void Screen_Close() {}
