#pragma once

#include <allegro5/allegro.h>

#include <string>

// The window's OpenGL options. The game wants a 16-sample, vsynced,
// hardware-rendered window; a driver that cannot give all of that (a software
// renderer, say) still gets a window with what it can give, and the log says
// which options were lost.

// One option the game asks for. Columns: Allegro option, wanted value, name.
struct DisplayOption {
    int option;
    int value;
    const char* name;
};

constexpr int kDisplayOptionCount = 5;
extern const DisplayOption kDisplayOptions[kDisplayOptionCount];

// Sets every option of the table for the next display, with the importance
// given (ALLEGRO_REQUIRE or ALLEGRO_SUGGEST).
void setDisplayOptions(int importance);

// The log text naming each option whose granted value differs from the
// wanted one, in table order; granted holds one value per table row.
std::string missingDisplayOptionsText(const int (&granted)[kDisplayOptionCount]);

// Creates the window with every option required; failing that, with every
// option suggested, logging what was not granted. Null when neither works.
ALLEGRO_DISPLAY* createGameDisplay(int width, int height);
