#pragma once

#include "mod_writer.h"

// typist's music, for the menu and the game: a slow, warm loop in the
// spirit of the lava lamp behind the words. Four channels (an electric
// piano's tune, a round bass, a vibraphone's broken chords with a slow
// tremolo, soft drums) over ii-V-I-vi in C at about 94 beats a minute;
// eight patterns, some 82 seconds before it starts over. It keeps below
// 2 kHz, so the game's clicks sit clear above it.
Module makeLavaModule();
