#include "window_mode.h"

#include "present.h"

namespace {
// Whether an Alt key is down, followed from the key events themselves: the
// keyboard's state at the time an event is read may be later than the event.
bool altHeld = false;

bool isAlt(int keycode) {
    return keycode == ALLEGRO_KEY_ALT || keycode == ALLEGRO_KEY_ALTGR;
}

bool isEnter(int keycode) {
    return keycode == ALLEGRO_KEY_ENTER || keycode == ALLEGRO_KEY_PAD_ENTER;
}
}  // namespace

int windowModeDisplayFlags(bool fullscreen) {
    return ALLEGRO_RESIZABLE | (fullscreen ? ALLEGRO_FULLSCREEN_WINDOW : 0);
}

WindowKey windowModeKey(int eventType, int keycode, bool alt) {
    const bool toggleKey = keycode == ALLEGRO_KEY_F11 || (alt && isEnter(keycode));
    if (!toggleKey) {
        return WindowKey::kNone;
    }
    if (eventType == ALLEGRO_EVENT_KEY_DOWN) {
        return WindowKey::kToggle;
    }
    // Its release and its character events are the window's too.
    if (eventType == ALLEGRO_EVENT_KEY_UP || eventType == ALLEGRO_EVENT_KEY_CHAR) {
        return WindowKey::kSwallow;
    }
    return WindowKey::kNone;
}

void windowModeToggle(ALLEGRO_DISPLAY* display, int pictureWidth, int pictureHeight) {
    const bool fullscreen = (al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW) != 0;
    al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW, !fullscreen);
    // The window manager may already have resized the window; a resize event
    // that follows is handled the same way.
    al_acknowledge_resize(display);
    presentFollowWindowSize(display, pictureWidth, pictureHeight);
}

bool windowModeTakeEvent(ALLEGRO_DISPLAY* display, const ALLEGRO_EVENT& event, int pictureWidth,
                         int pictureHeight) {
    switch (event.type) {
        case ALLEGRO_EVENT_DISPLAY_RESIZE:
            al_acknowledge_resize(display);
            presentFollowWindowSize(display, pictureWidth, pictureHeight);
            return true;
        case ALLEGRO_EVENT_KEY_DOWN:
        case ALLEGRO_EVENT_KEY_UP:
        case ALLEGRO_EVENT_KEY_CHAR: {
            const int keycode = event.keyboard.keycode;
            if (isAlt(keycode) && event.type != ALLEGRO_EVENT_KEY_CHAR) {
                altHeld = event.type == ALLEGRO_EVENT_KEY_DOWN;
            }
            const WindowKey key = windowModeKey(event.type, keycode, altHeld);
            if (key == WindowKey::kToggle) {
                windowModeToggle(display, pictureWidth, pictureHeight);
            }
            return key != WindowKey::kNone;
        }
        default:
            return false;
    }
}
