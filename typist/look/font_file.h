// The game's TrueType font, checked before raylib reads it. raylib's font
// reader trusts the table offsets inside the file, so a file cut short makes
// it read past the loaded bytes and crash now and then; a missing file is
// already refused by raylib itself, which then uses its own font.
#pragma once

#include <raylib.h>

// True when the file is a font whose every table lies inside the file.
// A collection of fonts ("ttcf") is passed on to raylib unchecked.
bool FontFile_IsWhole(const char* path);

// LoadFont as before, except that a file that is there but damaged is not
// read: one warning, and raylib's own font instead, as for a missing file.
Font FontFile_Load(const char* path);
