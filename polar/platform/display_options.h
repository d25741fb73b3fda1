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

// The player's multisampling choice ("auto", "off" or a sample count, see
// multisample.h). Set by main from the command line before the window is
// made; "auto" otherwise.
extern std::string displayMultisampleChoice;

// Sets every option of the table for the next display, with the importance
// given (ALLEGRO_REQUIRE or ALLEGRO_SUGGEST), but with the sample count given
// (0: no multisampling) in place of the table's.
void setDisplayOptions(int importance, int samples);

// The log text naming each option whose granted value differs from the
// wanted one, in table order; granted holds one value per table row.
std::string missingDisplayOptionsText(const int (&granted)[kDisplayOptionCount]);

// Creates the window with every option required; failing that, with every
// option suggested, logging what was not granted. The multisampling policy
// (multisample.h) picks the samples, and the same log line says why when the
// window has not what the game asks for. Null when no window works.
ALLEGRO_DISPLAY* createGameDisplay(int width, int height);
