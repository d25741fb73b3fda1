// Close requests in a page. A page has no close box; Escape is the player's
// close request, as on the desktop, and is caught as the key goes down (a
// press and release between two frames still counts), while the key itself
// still reaches raylib.
#include <raylib.h>

#include "platform/window_close.h"
#include "web/page_functions.h"

void WindowClose_LeaveSignalsAlone() {}

bool Window_IsOnScreen() {
    return IsWindowReady();
}

void WindowClose_Install() {
    SetExitKey(KEY_NULL);
    Web_CatchEscape();
}

bool Window_ShouldClose() {
    return Window_TakeCloseRequest() != CloseRequest::kNone;
}

CloseRequest Window_TakeCloseRequest() {
    return Web_TakeEscape() != 0 ? CloseRequest::kEscape : CloseRequest::kNone;
}
