// The page's tracker music: libxmp renders the module into the free buffers
// of a stream the program made itself, whenever the page's timer asks.
// xmp.h includes emscripten.h inside its extern "C", where that header's C++
// templates do not compile; included first, its guard keeps it out there.
#include <emscripten.h>
#include <xmp.h>

#include <algorithm>
#include <vector>

#include "platform/fed_stream.h"

namespace {
constexpr int kBytesPerFrame = 4;  // 16-bit samples, two channels
// xmp_play_buffer plays the piece this many times; 0 is for ever.
constexpr int kLoopForever = 0;
constexpr int kPlayOnce = 1;

struct FedStream {
    ALLEGRO_AUDIO_STREAM* stream;
    xmp_context module;
    bool looped;
    int fragmentBytes;
};

std::vector<FedStream> openStreams;

void feed(FedStream& fed) {
    void* buffer = nullptr;
    while ((buffer = al_get_audio_stream_fragment(fed.stream)) != nullptr) {
        // Past its end a piece played once leaves silence in the buffer.
        if (xmp_play_buffer(fed.module, buffer, fed.fragmentBytes,
                            fed.looped ? kLoopForever : kPlayOnce) != 0) {
            std::fill_n(static_cast<char*>(buffer), fed.fragmentBytes, 0);
        }
        al_set_audio_stream_fragment(fed.stream, buffer);
    }
}

std::vector<FedStream>::iterator find(ALLEGRO_AUDIO_STREAM* stream) {
    return std::find_if(openStreams.begin(), openStreams.end(),
                        [stream](const FedStream& fed) { return fed.stream == stream; });
}
}  // namespace

ALLEGRO_AUDIO_STREAM* fedStreamOpen(const char* path, bool looped, unsigned rate, size_t buffers,
                                    unsigned frames) {
    xmp_context module = xmp_create_context();
    if (module == nullptr) {
        return nullptr;
    }
    if (xmp_load_module(module, path) != 0) {
        xmp_free_context(module);
        return nullptr;
    }
    if (xmp_start_player(module, static_cast<int>(rate), 0) != 0) {
        xmp_release_module(module);
        xmp_free_context(module);
        return nullptr;
    }
    ALLEGRO_AUDIO_STREAM* stream = al_create_audio_stream(
        buffers, frames, rate, ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_2);
    if (stream == nullptr) {
        xmp_end_player(module);
        xmp_release_module(module);
        xmp_free_context(module);
        return nullptr;
    }
    openStreams.push_back({stream, module, looped, static_cast<int>(frames) * kBytesPerFrame});
    feed(openStreams.back());
    return stream;
}

void fedStreamRewind(ALLEGRO_AUDIO_STREAM* stream) {
    const auto fed = find(stream);
    if (fed != openStreams.end()) {
        xmp_restart_module(fed->module);
    }
}

void fedStreamClose(ALLEGRO_AUDIO_STREAM* stream) {
    const auto fed = find(stream);
    if (fed == openStreams.end()) {
        return;
    }
    al_destroy_audio_stream(fed->stream);
    xmp_end_player(fed->module);
    xmp_release_module(fed->module);
    xmp_free_context(fed->module);
    openStreams.erase(fed);
}

void fedStreamFeedAll() {
    for (FedStream& fed : openStreams) {
        feed(fed);
    }
}
