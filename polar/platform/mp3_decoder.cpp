/*
 * Decodes MP3 data through libmpg123 and offers the result to Allegro as a sample loader. The two
 * loaders registered for the extension share one path: the one taking a name opens the file and
 * passes it to the one taking an open file, which decodes everything into a vector and copies that
 * into a buffer the new sample owns. The decoder reads and seeks through two callbacks on the
 * Allegro file, which stays the caller's to close.
 */
#include "platform/mp3_decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr const char* kMp3Extension = ".mp3";
constexpr size_t kDecodeChunkSamples = 8192;

// libmpg123 reads through these, so the file can come from any Allegro file
// interface, not only the disk.
mpg123_ssize_t readFromAllegroFile(void* handle, void* buffer, size_t size) {
    return static_cast<mpg123_ssize_t>(al_fread(static_cast<ALLEGRO_FILE*>(handle), buffer, size));
}

// Returns the new position, or -1 on failure, as libmpg123 expects from an lseek-like callback.
off_t seekInAllegroFile(void* handle, off_t offset, int whence) {
    auto* file = static_cast<ALLEGRO_FILE*>(handle);
    int allegroWhence = ALLEGRO_SEEK_SET;
    if (whence == SEEK_CUR) {
        allegroWhence = ALLEGRO_SEEK_CUR;
    } else if (whence == SEEK_END) {
        allegroWhence = ALLEGRO_SEEK_END;
    }
    if (!al_fseek(file, offset, allegroWhence)) {
        return -1;
    }
    return static_cast<off_t>(al_ftell(file));
}

// Owns one decoder handle for the length of a load.
struct DecoderHandle {
    mpg123_handle* handle = nullptr;
    DecoderHandle() {
        int error = MPG123_OK;
        handle = mpg123_new(nullptr, &error);
    }
    ~DecoderHandle() {
        if (handle != nullptr) {
            // Closing does not close the Allegro file, since no cleanup callback was given with
            // the reader.
            mpg123_close(handle);
            mpg123_delete(handle);
        }
    }
    DecoderHandle(const DecoderHandle&) = delete;
    DecoderHandle& operator=(const DecoderHandle&) = delete;
};

ALLEGRO_CHANNEL_CONF channelConf(int channels) {
    return channels == 1 ? ALLEGRO_CHANNEL_CONF_1 : ALLEGRO_CHANNEL_CONF_2;
}

}  // namespace

bool decodeMp3(ALLEGRO_FILE* file, DecodedAudio& out) {
    // Cleared first, so each failing return below leaves out empty.
    out = DecodedAudio();
    if (file == nullptr) {
        return false;
    }
    DecoderHandle decoder;
    mpg123_handle* mh = decoder.handle;
    if (mh == nullptr) {
        return false;
    }
    // A damaged file is reported by the result, not on the console.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Only 16-bit output, in whatever rate and channel count the file has.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    // Every rate the library knows is allowed again, so the file's own rate is kept and nothing is
    // resampled.
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    if (mpg123_replace_reader_handle(mh, readFromAllegroFile, seekInAllegroFile, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(mh, file) != MPG123_OK) {
        return false;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    // Reads as far as the first frame header, so data without MP3 audio ends here.
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || channels < 1 ||
        channels > 2 || encoding != MPG123_ENC_SIGNED_16) {
        return false;
    }
    // Hold this format for the whole file.
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, encoding);

    std::vector<int16_t> pcm;
    int16_t chunk[kDecodeChunkSamples];
    for (;;) {
        size_t doneBytes = 0;
        const int result = mpg123_read(mh, chunk, sizeof chunk, &doneBytes);
        // Appended before the result is looked at, because a call that ends the stream or fails
        // may still have delivered samples. doneBytes counts bytes: 4096 of them are 2048 samples.
        pcm.insert(pcm.end(), chunk, chunk + doneBytes / sizeof(int16_t));
        if (result == MPG123_DONE) {
            break;
        }
        // A new format is only a notice, so the loop goes on.
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            // A damaged tail ends the sound where the damage starts.
            break;
        }
    }
    // Whole frames only.
    pcm.resize(pcm.size() - pcm.size() % static_cast<size_t>(channels));
    // Seven stereo samples were just cut to six, and a single one to none, which counts as no
    // audio.
    if (pcm.empty()) {
        return false;
    }
    out.rate = static_cast<unsigned>(rate);
    out.channels = channels;
    out.samples = std::move(pcm);
    return true;
}

ALLEGRO_SAMPLE* loadMp3SampleFile(ALLEGRO_FILE* file) {
    DecodedAudio audio;
    if (!decodeMp3(file, audio)) {
        return nullptr;
    }
    const size_t bytes = audio.samples.size() * sizeof(int16_t);
    // From Allegro's allocator, because the sample will free it with al_free.
    void* buffer = al_malloc(bytes);
    if (buffer == nullptr) {
        return nullptr;
    }
    std::memcpy(buffer, audio.samples.data(), bytes);
    ALLEGRO_SAMPLE* sample =
        al_create_sample(buffer, audio.frames(), audio.rate, ALLEGRO_AUDIO_DEPTH_INT16,
                         channelConf(audio.channels), true);
    // The true above hands the buffer over only if the sample was made; otherwise it is still ours
    // to free.
    if (sample == nullptr) {
        al_free(buffer);
    }
    return sample;
}

ALLEGRO_SAMPLE* loadMp3Sample(const char* filename) {
    ALLEGRO_FILE* file = al_fopen(filename, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    ALLEGRO_SAMPLE* sample = loadMp3SampleFile(file);
    al_fclose(file);
    return sample;
}

bool registerMp3Loaders() {
    return al_register_sample_loader(kMp3Extension, loadMp3Sample) &&
           al_register_sample_loader_f(kMp3Extension, loadMp3SampleFile);
}
