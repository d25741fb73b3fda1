// The music and the sound effects under data/audio: the module is a real
// 4-channel ProTracker file that Allegro's audio codecs decode to more than a
// minute of music, and every effect is an MP3 that libmpg123 decodes.
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The test decodes without a sound device: al_install_audio would look for
// one, so the test sets up only the add-on's bookkeeping that mixers and
// streams need, and pulls the mixed samples through the function that the
// add-on's voices use.
extern "C" void _al_kcm_init_destructors(void);
extern "C" void _al_kcm_mixer_read(void* source, void** buf, unsigned int* samples,
                                   ALLEGRO_AUDIO_DEPTH depth, size_t maxc);

namespace {

std::string dataPath(const std::string& rel) {
    return std::string(TEST_DATA_DIR) + "/" + rel;
}

struct Decoded {
    bool ok = false;
    long rate = 0;
    std::vector<float> samples;  // the first channel
};

Decoded decodeMp3(const std::string& path) {
    Decoded out;
    mpg123_handle* h = mpg123_new(nullptr, nullptr);
    if (!h) {
        return out;
    }
    mpg123_param(h, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_FORCE_FLOAT, 0.0);
    if (mpg123_open(h, path.c_str()) == MPG123_OK) {
        int channels = 0, encoding = 0;
        mpg123_getformat(h, &out.rate, &channels, &encoding);
        std::vector<unsigned char> buf(16384);
        size_t done = 0;
        int rc;
        while ((rc = mpg123_read(h, buf.data(), buf.size(), &done)) == MPG123_OK ||
               rc == MPG123_NEW_FORMAT || done > 0) {
            const float* f = reinterpret_cast<const float*>(buf.data());
            for (size_t i = 0; i < done / sizeof(float); i += static_cast<size_t>(channels)) {
                out.samples.push_back(f[i]);
            }
            if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
                break;
            }
        }
        out.ok = rc == MPG123_DONE && encoding == MPG123_ENC_FLOAT_32 && !out.samples.empty();
        mpg123_close(h);
    }
    mpg123_delete(h);
    return out;
}

float peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) {
        m = std::max(m, std::fabs(v));
    }
    return m;
}

}  // namespace

TEST(AudioData, ModuleIsAFourChannelProTrackerFile) {
    std::ifstream in(dataPath("audio/xmas_93.mod"), std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1084u);
    EXPECT_EQ(std::string(bytes.begin() + 1080, bytes.begin() + 1084), "M.K.");
    int positions = static_cast<unsigned char>(bytes[950]);
    int patterns = 0;
    for (int i = 0; i < 128; ++i) {
        patterns = std::max(patterns, static_cast<unsigned char>(bytes[952 + i]) + 1);
    }
    EXPECT_GE(positions, 1);
    // Header, patterns of 64 rows x 4 channels x 4 bytes, then the samples.
    size_t sampleBytes = 0;
    int samples = 0;
    for (int i = 0; i < 31; ++i) {
        const unsigned char* h = reinterpret_cast<const unsigned char*>(&bytes[20 + i * 30]);
        size_t words = (h[22] << 8) | h[23];
        sampleBytes += words * 2;
        samples += words > 0;
        EXPECT_LE(h[25], 64) << "sample volume";
    }
    EXPECT_GE(samples, 4) << "its own instruments: lead, bass and drums";
    EXPECT_EQ(bytes.size(), 1084u + patterns * 1024u + sampleBytes);
}

TEST(AudioData, ModuleDecodesToMoreThanAMinuteOfMusic) {
    ASSERT_TRUE(al_init());
    ASSERT_TRUE(al_init_acodec_addon());
    _al_kcm_init_destructors();
    // Big fragments so that the stream's feeder keeps ahead of the test.
    ALLEGRO_AUDIO_STREAM* stream =
        al_load_audio_stream(dataPath("audio/xmas_93.mod").c_str(), 16, 4096);
    ASSERT_NE(stream, nullptr);
    // The module decoder plays the song through once to find where it loops.
    double songSeconds = al_get_audio_stream_length_secs(stream);
    unsigned rate = al_get_audio_stream_frequency(stream);
    ALLEGRO_MIXER* mixer =
        al_create_mixer(rate, ALLEGRO_AUDIO_DEPTH_FLOAT32, ALLEGRO_CHANNEL_CONF_2);
    bool attached = mixer && al_attach_audio_stream_to_mixer(stream, mixer);

    // Pull a minute and more of music through the mixer, counting the frames
    // that carry sound (a fragment the feeder has not filled yet comes out
    // silent and is pulled again).
    constexpr double kWanted = 62.0;
    long soundFrames = 0;
    double energy = 0;
    float loudest = 0;
    constexpr unsigned kChunk = 2048;
    for (int guard = 0; attached && guard < 20000 && soundFrames < kWanted * rate; ++guard) {
        void* buf = nullptr;
        unsigned n = kChunk;
        _al_kcm_mixer_read(mixer, &buf, &n, ALLEGRO_AUDIO_DEPTH_FLOAT32, 2);
        const float* f = static_cast<const float*>(buf);
        double e = 0;
        for (unsigned i = 0; i < n * 2; ++i) {
            e += f[i] * f[i];
            loudest = std::max(loudest, std::fabs(f[i]));
        }
        if (e > 0) {
            soundFrames += n;
            energy += e;
        } else {
            al_rest(0.001);
        }
    }
    if (attached) {
        al_detach_audio_stream(stream);
    }
    al_destroy_audio_stream(stream);
    if (mixer) {
        al_destroy_mixer(mixer);
    }
    ASSERT_TRUE(attached);
    EXPECT_GE(songSeconds, 60.0) << "the song plays a minute before it loops";
    EXPECT_LE(songSeconds, 240.0);
    EXPECT_GE(soundFrames / static_cast<double>(rate), 60.0);
    // Pleasant at half volume: clearly audible, and no clipping at full.
    double rms = std::sqrt(energy / std::max(1L, soundFrames * 2));
    EXPECT_GT(rms, 0.03);
    EXPECT_LT(loudest, 1.0f);
}

TEST(AudioData, EveryEffectDecodesAsMp3) {
    struct Effect {
        const char* path;
        double minSeconds, maxSeconds;
    };
    const Effect effects[] = {{"audio/success.mp3", 0.5, 3.0},
                              {"audio/dolphinspeak.mp3", 0.8, 4.0},
                              {"audio/victory.mp3", 1.5, 6.0},
                              {"audio/lose.mp3", 1.0, 5.0},
                              {"audio/peng.mp3", 1.0, 8.0}};
    ASSERT_EQ(mpg123_init(), MPG123_OK);
    for (const Effect& e : effects) {
        Decoded d = decodeMp3(dataPath(e.path));
        ASSERT_TRUE(d.ok) << e.path;
        double seconds = d.samples.size() / static_cast<double>(d.rate);
        EXPECT_GE(seconds, e.minSeconds) << e.path;
        EXPECT_LE(seconds, e.maxSeconds) << e.path;
        EXPECT_GT(peak(d.samples), 0.3f) << e.path;
        EXPECT_LE(peak(d.samples), 1.0f) << e.path;
    }
}

TEST(AudioData, PenguinAlarmLoopsWithoutAClick) {
    ASSERT_EQ(mpg123_init(), MPG123_OK);
    Decoded d = decodeMp3(dataPath("audio/peng.mp3"));
    ASSERT_TRUE(d.ok);
    // Gapless decoding gives back exactly what was encoded: whole siren
    // cycles, about four seconds.
    double seconds = d.samples.size() / static_cast<double>(d.rate);
    EXPECT_NEAR(seconds, 4.0, 0.01);
    // The jump from the last sample back to the first is no bigger than the
    // steps inside the sound itself.
    float largestStep = 0;
    for (size_t i = 1; i < d.samples.size(); ++i) {
        largestStep = std::max(largestStep, std::fabs(d.samples[i] - d.samples[i - 1]));
    }
    float wrap = std::fabs(d.samples.front() - d.samples.back());
    EXPECT_LE(wrap, largestStep);
    EXPECT_LT(std::fabs(d.samples.front()), 0.1f);
}
