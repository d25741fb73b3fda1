/*
 * Turns Allegro mouse events into menu input with places in the picture's coordinates, and turns a
 * height in that picture into a row index.
 */
#include "shell/menu_pointer.h"

#include <cmath>

#include "platform/pointer.h"
#include "shell/system.h"

namespace {
constexpr unsigned kFirstButton = 1;
}  // namespace

PointerInput pointerInputOf(const ALLEGRO_EVENT& event) {
    PointerInput input;
    if (event.type == ALLEGRO_EVENT_MOUSE_AXES) {
        input.kind = event.mouse.dz != 0 ? PointerInput::Kind::kWheel : PointerInput::Kind::kPoint;
        // Plain movement gets -1 here too, so the value means something only with kWheel.
        input.wheel = event.mouse.dz > 0 ? 1 : -1;
    } else if (event.type == ALLEGRO_EVENT_MOUSE_BUTTON_DOWN &&
               event.mouse.button == kFirstButton) {
        input.kind = PointerInput::Kind::kClick;
    } else {
        return input;
    }
    if (pSystem != nullptr && pSystem->display != nullptr) {
        pointerToPicture(pSystem->display, event.mouse.x, event.mouse.y, kWindowWidth,
                         kWindowHeight, &input.x, &input.y);
    } else {
        input.x = static_cast<float>(event.mouse.x);
        input.y = static_cast<float>(event.mouse.y);
    }
    return input;
}

int menuRowAt(float y, float firstCentre, float height, int count) {
    // Rows touch: with firstCentre 405 and height 36, row 0 runs from 387 up to 423, and 423
    // itself is row 1.
    const float top = firstCentre - height / 2;
    if (y < top || height <= 0) {
        return -1;
    }
    const int row = static_cast<int>(std::floor((y - top) / height));
    return row < count ? row : -1;
}
