#include "platform/window_mode.h"

#include "platform/present.h"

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

// The window's place before it went full screen, to go back to.
int windowedX = 0;
int windowedY = 0;
int windowedWidth = 0;
int windowedHeight = 0;

// The monitor under the window's top-left corner (the first one if none).
ALLEGRO_MONITOR_INFO monitorOf(ALLEGRO_DISPLAY* display) {
    int x = 0;
    int y = 0;
    al_get_window_position(display, &x, &y);
    ALLEGRO_MONITOR_INFO first{};
    const int count = al_get_num_video_adapters();
    for (int adapter = 0; adapter < count; ++adapter) {
        ALLEGRO_MONITOR_INFO info{};
        if (!al_get_monitor_info(adapter, &info)) {
            continue;
        }
        if (adapter == 0) {
            first = info;
        }
        if (x >= info.x1 && x < info.x2 && y >= info.y1 && y < info.y2) {
            return info;
        }
    }
    return first;
}

// A window manager makes a full-screen window cover its monitor; without one
// (a bare X server, a kiosk) the window is placed over the monitor here,
// before it is marked full screen (Allegro resizes no full-screen window).
// With one, this asks for what it does anyway.
void coverMonitor(ALLEGRO_DISPLAY* display) {
    const ALLEGRO_MONITOR_INFO monitor = monitorOf(display);
    const int width = monitor.x2 - monitor.x1;
    const int height = monitor.y2 - monitor.y1;
    if (width <= 0 || height <= 0) {
        return;
    }
    al_set_window_position(display, monitor.x1, monitor.y1);
    if (al_get_display_width(display) != width || al_get_display_height(display) != height) {
        al_resize_display(display, width, height);
    }
}
}  // namespace

// A page's canvas keeps the game's own size and the browser scales it to
// the page: a resizable one would be made as large as the page, and the
// game would scale its picture onto it on the processor as well (at
// 1920 x 1080 that halved a 2-core machine's frames).
int windowModeDisplayFlags() {
#ifdef __EMSCRIPTEN__
    return 0;
#else
    return ALLEGRO_RESIZABLE;
#endif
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

void windowModeStart(ALLEGRO_DISPLAY* display, int pictureWidth, int pictureHeight,
                     bool fullscreen) {
    if (fullscreen) {
        windowModeToggle(display, pictureWidth, pictureHeight);
        return;
    }
    presentFollowWindowSize(display, pictureWidth, pictureHeight);
}

// A page's full screen is the browser's (its F11), and the canvas fills
// the page at 16:9 already: asked from here, after the key's handler has
// returned, the browser refuses it, and the library made the canvas
// 800 x 600 on the way.
void windowModeToggle(ALLEGRO_DISPLAY* display, int pictureWidth, int pictureHeight) {
#ifdef __EMSCRIPTEN__
    (void)display;
    (void)pictureWidth;
    (void)pictureHeight;
    return;
#endif
    const bool fullscreen = (al_get_display_flags(display) & ALLEGRO_FULLSCREEN_WINDOW) != 0;
    if (!fullscreen) {
        al_get_window_position(display, &windowedX, &windowedY);
        windowedWidth = al_get_display_width(display);
        windowedHeight = al_get_display_height(display);
        coverMonitor(display);
        al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW, true);
    } else {
        al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW, false);
        if (al_get_display_width(display) != windowedWidth ||
            al_get_display_height(display) != windowedHeight) {
            al_resize_display(display, windowedWidth, windowedHeight);
        }
        al_set_window_position(display, windowedX, windowedY);
    }
    // A resize event that follows (from a window manager) is handled the
    // same way.
    al_acknowledge_resize(display);
    presentFollowWindowSize(display, pictureWidth, pictureHeight);
}

bool windowModeTakeEvent(ALLEGRO_DISPLAY* display, const ALLEGRO_EVENT& event, int pictureWidth,
                         int pictureHeight) {
    switch (event.type) {
        case ALLEGRO_EVENT_DISPLAY_SWITCH_OUT:
            // Alt+Tab: the Alt release goes to another window, so a later
            // plain Enter would switch full screen. The game sees the event
            // as before.
            altHeld = false;
            return false;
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
