/*
 * Feeds mouse events into a queue, turns window places into picture places through the rectangle
 * presentFit gives, and remembers the pointer's last requested state.
 */
#include "platform/pointer.h"

#include "platform/present.h"

namespace {
// The system shows the pointer over a new window.
bool pointerShown = true;
}  // namespace

bool pointerInstall(ALLEGRO_EVENT_QUEUE* queue) {
    if (!al_install_mouse()) {
        return false;
    }
    al_register_event_source(queue, al_get_mouse_event_source());
    return true;
}

void pointerToPicture(ALLEGRO_DISPLAY* display, int windowX, int windowY, int pictureWidth,
                      int pictureHeight, float* pictureX, float* pictureY) {
    // A 640x480 picture in a 1920x1080 window fills 1440x1080 from x 240, so window x 960 becomes
    // 720 * 640 / 1440 = 320. Places on the bars fall outside the picture's range.
    const PictureRect rect = presentFit(
        al_get_display_width(display), al_get_display_height(display), pictureWidth, pictureHeight);
    if (rect.width <= 0 || rect.height <= 0) {
        *pictureX = static_cast<float>(windowX);
        *pictureY = static_cast<float>(windowY);
        return;
    }
    *pictureX = static_cast<float>(windowX - rect.x) * static_cast<float>(pictureWidth) /
                static_cast<float>(rect.width);
    *pictureY = static_cast<float>(windowY - rect.y) * static_cast<float>(pictureHeight) /
                static_cast<float>(rect.height);
}

void pointerShow(ALLEGRO_DISPLAY* display, bool shown) {
    // A null display leaves pointerShown unchanged, so a later call still takes effect.
    if (shown == pointerShown || display == nullptr) {
        return;
    }
    pointerShown = shown;
    if (shown) {
        al_show_mouse_cursor(display);
    } else {
        al_hide_mouse_cursor(display);
    }
}
