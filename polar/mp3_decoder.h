#pragma once

#include <allegro5/allegro_audio.h>

// Allegro's acodec add-on as Debian builds it reads no MP3, so the game's
// effects are decoded here with libmpg123.

// Registers the ".mp3" sample loaders (by file name and from an open file) with
// the audio add-on. Needs the audio add-on's loaders to be usable, that is the
// Allegro system installed. Returns false if registration failed.
bool registerMp3Loaders();

// Decodes a whole MP3 into a 16-bit sample at the file's rate and channel
// count. Null when the file cannot be opened or holds no MP3 audio.
ALLEGRO_SAMPLE* loadMp3Sample(const char* filename);
ALLEGRO_SAMPLE* loadMp3SampleFile(ALLEGRO_FILE* file);
