#include "platform/window_close.h"

#include <SDL2/SDL.h>
#include <raylib.h>

#include <cstring>
#include <initializer_list>

namespace {
CloseRequest closeRequested = CloseRequest::kNone;

// Runs inside SDL's event pump, which raylib drives once a frame.
int CatchCloseRequests(void* /*userdata*/, SDL_Event* event) {
    if (event->type == SDL_QUIT) {
        closeRequested = CloseRequest::kCloseBox;
        return 0;  // raylib would latch it for good
    }
    if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE) {
        closeRequested = CloseRequest::kCloseBox;
        return 0;
    }
    if (event->type == SDL_KEYDOWN && event->key.repeat == 0 &&
        event->key.keysym.scancode == SDL_SCANCODE_ESCAPE) {
        // The close box outranks Escape when both came in one frame.
        if (closeRequested == CloseRequest::kNone) {
            closeRequested = CloseRequest::kEscape;
        }
        // the key itself still reaches raylib's queue
    }
    return 1;
}
}  // namespace

void WindowClose_LeaveSignalsAlone() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
}

bool Window_IsOnScreen() {
    if (!IsWindowReady()) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* unseen : {"offscreen", "dummy", "evdev"}) {
        if (driver == nullptr || std::strcmp(driver, unseen) == 0) {
            return false;
        }
    }
    return true;
}

void WindowClose_Install() {
    SetExitKey(KEY_NULL);
    SDL_SetEventFilter(CatchCloseRequests, nullptr);
}

bool Window_ShouldClose() {
    return Window_TakeCloseRequest() != CloseRequest::kNone;
}

CloseRequest Window_TakeCloseRequest() {
    CloseRequest requested = closeRequested;
    closeRequested = CloseRequest::kNone;
    return requested;
}
