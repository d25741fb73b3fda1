#pragma once

#include <allegro5/allegro.h>

// The mouse on the game's menus: pointing at a row chooses it, a click
// takes it, the wheel changes its value. Places are the picture's.

struct PointerInput {
    enum class Kind { kNone, kPoint, kClick, kWheel };
    Kind kind = Kind::kNone;
    float x = 0;
    float y = 0;
    int wheel = 0;  // kWheel: +1 up, -1 down
};

// What a mouse event means on a menu; kNone for any other event and for
// buttons but the first.
PointerInput pointerInputOf(const ALLEGRO_EVENT& event);
// The row under y, of count rows height apart whose first is centred on
// firstCentre; -1 for none.
int menuRowAt(float y, float firstCentre, float height, int count);
