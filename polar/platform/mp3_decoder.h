#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <cstdint>
#include <vector>

// Allegro's acodec add-on as Debian builds it reads no MP3, so the game's
// effects are decoded here with libmpg123.

// Registers the ".mp3" sample loaders (by file name and from an open file) with
// the audio add-on. Needs the audio add-on's loaders to be usable, that is the
// Allegro system installed. Returns false if registration failed.
bool registerMp3Loaders();

// A whole decoded MP3: 16-bit samples, channels interleaved.
struct DecodedAudio {
    unsigned rate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    unsigned frames() const {
        return channels > 0 ? static_cast<unsigned>(samples.size() / channels) : 0;
    }
};

// Decodes the MP3 in file from its current position. False, with out left
// empty, when the file holds no MP3 audio. Needs no audio device.
bool decodeMp3(ALLEGRO_FILE* file, DecodedAudio& out);

// Decodes a whole MP3 into a 16-bit sample at the file's rate and channel
// count. Null when the file cannot be opened or holds no MP3 audio. Samples
// belong to the audio add-on, so it must be installed.
ALLEGRO_SAMPLE* loadMp3Sample(const char* filename);
ALLEGRO_SAMPLE* loadMp3SampleFile(ALLEGRO_FILE* file);
