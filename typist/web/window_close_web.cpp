// Close requests in a page. A page has no close box; Escape is the player's
// close request, as on the desktop, and is caught as the key goes down (a
// press and release between two frames still counts), while the key itself
// still reaches raylib.
#include <emscripten/emscripten.h>
#include <raylib.h>

#include "window_close.h"

namespace {
// (JavaScript inside, which clang-format would mangle.)
// clang-format off
EM_JS(void, CatchEscape, (), {
    Module["escapeDown"] = false;
    window.addEventListener("keydown", function(event) {
        if (event.key === "Escape" && !event.repeat) {
            Module["escapeDown"] = true;
        }
    }, true);
});

EM_JS(int, TakeEscape, (), {
    var down = Module["escapeDown"];
    Module["escapeDown"] = false;
    return down ? 1 : 0;
});
// clang-format on
}  // namespace

void WindowClose_LeaveSignalsAlone() {}

bool Window_IsOnScreen() {
    return IsWindowReady();
}

void WindowClose_Install() {
    SetExitKey(KEY_NULL);
    CatchEscape();
}

bool Window_ShouldClose() {
    return Window_TakeCloseRequest() != CloseRequest::kNone;
}

CloseRequest Window_TakeCloseRequest() {
    return TakeEscape() != 0 ? CloseRequest::kEscape : CloseRequest::kNone;
}
