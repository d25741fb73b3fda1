#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/mp3_decoder.h"

// Decoding needs no audio device; handing the result to the audio add-on as a
// sample does, so that path is covered by the null-sink test of the audio
// layer instead.

namespace {

std::string fixture(const char* name) {
    return std::string(TEST_FIXTURE_DIR) + "/polar/" + name;
}

bool decodeFile(const std::string& path, DecodedAudio& audio) {
    ALLEGRO_FILE* file = al_fopen(path.c_str(), "rb");
    const bool decoded = decodeMp3(file, audio);
    if (file != nullptr) {
        al_fclose(file);
    }
    return decoded;
}

// Length, and loudness and pitch (from zero crossings) of the first channel
// over the middle half: the encoder pads the ends with near-silence.
struct Measured {
    double seconds = 0;
    double rms = 0;
    double frequency = 0;
};

Measured measure(const DecodedAudio& audio) {
    Measured m;
    const unsigned frames = audio.frames();
    m.seconds = static_cast<double>(frames) / audio.rate;
    const unsigned first = frames / 4;
    const unsigned last = frames - frames / 4;
    double sum = 0;
    int crossings = 0;
    for (unsigned i = first; i < last; ++i) {
        const int16_t value = audio.samples[i * audio.channels];
        sum += (value / 32768.0) * (value / 32768.0);
        if (i > first && (audio.samples[(i - 1) * audio.channels] < 0) != (value < 0)) {
            ++crossings;
        }
    }
    m.rms = std::sqrt(sum / (last - first));
    m.frequency = crossings / 2.0 / (static_cast<double>(last - first) / audio.rate);
    return m;
}

class Mp3DecoderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(al_init()); }
};

TEST_F(Mp3DecoderTest, DecodesTonesWithTheirLengthLoudnessAndPitch) {
    // Made by make_sound_fixtures.sh: sines at half amplitude (RMS 0.354).
    struct Case {
        const char* file;
        int channels;
        double seconds;
        double frequency;
    };
    const Case cases[] = {
        {"tone_440.mp3", 1, 0.5, 440},
        {"tone_1760.mp3", 2, 1.0, 1760},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        DecodedAudio audio;
        ASSERT_TRUE(decodeFile(fixture(c.file), audio));
        EXPECT_EQ(audio.rate, 44100u);
        EXPECT_EQ(audio.channels, c.channels);
        EXPECT_EQ(audio.samples.size(), static_cast<size_t>(audio.frames()) * c.channels);
        const Measured m = measure(audio);
        // The encoder pads a frame or two at the ends.
        EXPECT_GE(m.seconds, c.seconds);
        EXPECT_LT(m.seconds, c.seconds + 0.1);
        EXPECT_NEAR(m.rms, 0.354, 0.03);
        EXPECT_NEAR(m.frequency, c.frequency, c.frequency * 0.05);
    }
}

TEST_F(Mp3DecoderTest, DecodesFromWhereverTheFileIsOpen) {
    // An MP3 stored inside a bigger file, read through a slice of it, decodes
    // the same as the file on its own: reads and seeks go through Allegro.
    DecodedAudio direct;
    ASSERT_TRUE(decodeFile(fixture("tone_440.mp3"), direct));
    std::FILE* in = std::fopen(fixture("tone_440.mp3").c_str(), "rb");
    ASSERT_NE(in, nullptr);
    std::string bytes;
    for (int c = std::fgetc(in); c != EOF; c = std::fgetc(in)) {
        bytes.push_back(static_cast<char>(c));
    }
    std::fclose(in);
    const std::string padding(1000, 'x');
    std::FILE* out = std::fopen("inside.bin", "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(padding.data(), 1, padding.size(), out);
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fwrite(padding.data(), 1, padding.size(), out);
    std::fclose(out);

    ALLEGRO_FILE* whole = al_fopen("inside.bin", "rb");
    ASSERT_NE(whole, nullptr);
    ASSERT_TRUE(al_fseek(whole, static_cast<int64_t>(padding.size()), ALLEGRO_SEEK_SET));
    ALLEGRO_FILE* slice = al_fopen_slice(whole, bytes.size(), "r");
    ASSERT_NE(slice, nullptr);
    DecodedAudio fromSlice;
    EXPECT_TRUE(decodeMp3(slice, fromSlice));
    al_fclose(slice);
    al_fclose(whole);
    EXPECT_EQ(fromSlice.samples, direct.samples);
}

TEST_F(Mp3DecoderTest, FilesWithoutMp3AudioDecodeToNothing) {
    // The scratch working directory is this suite's own.
    std::FILE* empty = std::fopen("empty.mp3", "wb");
    ASSERT_NE(empty, nullptr);
    std::fclose(empty);
    const std::string cases[] = {
        fixture("not_audio.mp3"), "empty.mp3",
        fixture("square.mod"),  // real audio, but not MP3
    };
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        DecodedAudio audio;
        audio.channels = 9;  // must be cleared
        EXPECT_FALSE(decodeFile(path, audio));
        EXPECT_TRUE(audio.samples.empty());
        EXPECT_EQ(audio.channels, 0);
    }
    DecodedAudio audio;
    EXPECT_FALSE(decodeMp3(nullptr, audio));
    EXPECT_EQ(loadMp3Sample("no_such_file.mp3"), nullptr);
}

}  // namespace
