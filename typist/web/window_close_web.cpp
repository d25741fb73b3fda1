// Close requests in a page. A page has no close box; Escape is the player's
// close request, as on the desktop. Under Asyncify the desktop's loops run
// unchanged, and their close check is where the browser gets its frame.
#include <emscripten/emscripten.h>
#include <raylib.h>

#include "window_close.h"

namespace {
#ifdef TYPIST_WEB_ASYNCIFY
// Suspends the program until the browser's next animation frame: the frame
// just drawn is shown and the page's key events arrive meanwhile.
// (JavaScript inside, which clang-format would mangle.)
// clang-format off
EM_ASYNC_JS(void, WaitForAnimationFrame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on
#endif
}  // namespace

void WindowClose_LeaveSignalsAlone() {}

bool Window_IsOnScreen() {
    return IsWindowReady();
}

void WindowClose_Install() {
    SetExitKey(KEY_NULL);
}

bool Window_ShouldClose() {
#ifdef TYPIST_WEB_ASYNCIFY
    WaitForAnimationFrame();
#endif
    return IsKeyPressed(KEY_ESCAPE);
}
