/*
 * Decodes a whole MP3 in memory and hands it to Allegro as a 16-bit sample. Registration ties two
 * loaders to the extension; the one taking a name opens the file and passes it to the one taking
 * an open file, which does all the decoding. There libmpg123 pulls bytes through the two
 * callbacks, the PCM gathers in a vector, and the finished sample gets its own copy. Failures come
 * back as null.
 */
#include "mp3_decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kMp3Extension = ".mp3";
constexpr size_t kDecodeChunkBytes = 16384;
constexpr int kBytesPerSample = 2;  // 16-bit output

// libmpg123 reads through these, so the file can come from any Allegro file
// interface, not only the disk.
mpg123_ssize_t readFromAllegroFile(void* handle, void* buffer, size_t size) {
    return static_cast<mpg123_ssize_t>(al_fread(static_cast<ALLEGRO_FILE*>(handle), buffer, size));
}

// Works like lseek, as libmpg123 expects: the result is the new absolute position, or -1 on
// failure.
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
    // Runs on every return path of a load, so the early exits need no cleanup of their own.
    ~DecoderHandle() {
        if (handle != nullptr) {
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

ALLEGRO_SAMPLE* loadMp3SampleFile(ALLEGRO_FILE* file) {
    if (file == nullptr) {
        return nullptr;
    }
    DecoderHandle decoder;
    mpg123_handle* mh = decoder.handle;
    if (mh == nullptr) {
        return nullptr;
    }
    // Only 16-bit output, in whatever rate and channel count the file has.
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    // The rate list belongs to the library and is not freed here.
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i) {
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    }
    // The null cleanup callback leaves the Allegro file open when the decoder closes; whoever
    // opened it closes it.
    if (mpg123_replace_reader_handle(mh, readFromAllegroFile, seekInAllegroFile, nullptr) !=
            MPG123_OK ||
        mpg123_open_handle(mh, file) != MPG123_OK) {
        return nullptr;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || channels < 1 ||
        channels > 2 || encoding != MPG123_ENC_SIGNED_16) {
        return nullptr;
    }
    // Hold this format for the whole file.
    mpg123_format_none(mh);
    mpg123_format(mh, rate, channels, encoding);

    std::vector<unsigned char> pcm;
    unsigned char chunk[kDecodeChunkBytes];
    for (;;) {
        size_t done = 0;
        int result = mpg123_read(mh, chunk, sizeof chunk, &done);
        // Bytes are kept before the result is checked, because the call that reports the end or an
        // error can still deliver some.
        pcm.insert(pcm.end(), chunk, chunk + done);
        if (result == MPG123_DONE) {
            break;
        }
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            // A damaged tail ends the sound where the damage starts.
            break;
        }
    }
    const size_t frameBytes = static_cast<size_t>(channels) * kBytesPerSample;
    // Division drops an incomplete last frame: 10 bytes of stereo at 4 bytes a frame give 2
    // frames, and 2 bytes are left out.
    const size_t frames = pcm.size() / frameBytes;
    if (frames == 0) {
        return nullptr;
    }
    // Must come from al_malloc, since the sample frees it with Allegro's own allocator when
    // destroyed.
    void* buffer = al_malloc(frames * frameBytes);
    if (buffer == nullptr) {
        return nullptr;
    }
    std::memcpy(buffer, pcm.data(), frames * frameBytes);
    ALLEGRO_SAMPLE* sample =
        al_create_sample(buffer, static_cast<unsigned>(frames), static_cast<unsigned>(rate),
                         ALLEGRO_AUDIO_DEPTH_INT16, channelConf(channels), true);
    // Ownership passes to the sample only on success, so a failed creation leaves the buffer to be
    // freed here.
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

// The second loader is registered only if the first succeeded.
bool registerMp3Loaders() {
    return al_register_sample_loader(kMp3Extension, loadMp3Sample) &&
           al_register_sample_loader_f(kMp3Extension, loadMp3SampleFile);
}
