#pragma once

#include <allegro5/allegro_audio.h>

#include <cstddef>

// Tracker music through an audio stream that the program feeds itself, for
// where the library's own feeding thread does not exist (a web page, whose
// loaded streams never start). Only the page build defines these
// (polar/web/fed_stream_web.cpp); the desktop loads its streams.

// Opens the module at path and a stream of 16-bit stereo at rate, with
// buffers of frames frames each, filled before it returns; null when the
// file cannot be read or the stream not made. looped: the piece starts
// again at its end, else silence follows it.
ALLEGRO_AUDIO_STREAM* fedStreamOpen(const char* path, bool looped, unsigned rate, size_t buffers,
                                    unsigned frames);

// From the start again; buffers already queued play first.
void fedStreamRewind(ALLEGRO_AUDIO_STREAM* stream);

// Destroys the stream and its module.
void fedStreamClose(ALLEGRO_AUDIO_STREAM* stream);

// Refills every open stream's free buffers. The page calls it on a timer of
// its own, between the game's frames.
void fedStreamFeedAll();
