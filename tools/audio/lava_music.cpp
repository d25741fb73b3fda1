#include "lava_music.h"

#include <cmath>

#include "notes.h"
#include "synth.h"

namespace {

constexpr int kRowsPerMeasure = 16;
constexpr int kMeasures = 32;
// Eight ticks a row at 125 BPM: 0.16 s a row, a quarter note 0.64 s.
constexpr int kTicksPerRow = 8;

enum Instrument { kPiano = 1, kBass, kVibe, kKick, kBrush };

// Tine and bar: a sine with a quickly fading second partial, no bright ones.
Signal electricPiano() {
    return c2Tone(1.8, [](double t, double w) {
        double attack = std::min(1.0, t / 0.006);
        return attack *
               (std::exp(-t * 1.8) * std::sin(w) + 0.3 * std::exp(-t * 6) * std::sin(2 * w) +
                0.08 * std::exp(-t * 14) * std::sin(3 * w));
    });
}

Signal roundBass() {
    return c2Tone(1.6, [](double t, double w) {
        double attack = std::min(1.0, t / 0.01);
        return attack * std::exp(-t * 1.5) * (std::sin(w) + 0.18 * std::sin(2 * w));
    });
}

// The wobble of the lamp: a slow tremolo on a soft bar.
Signal vibraphone() {
    return c2Tone(1.4, [](double t, double w) {
        double attack = std::min(1.0, t / 0.004);
        double tremolo = 0.75 + 0.25 * std::cos(2 * kPi * 4.5 * t);
        return attack * tremolo * std::exp(-t * 2.4) * (std::sin(w) + 0.1 * std::sin(4 * w));
    });
}

Signal softKick() {
    double phase = 0;
    return drumHit(0.35, [&phase](int, double t) {
        double f = 48 + 50 * std::exp(-t * 25);
        phase += 2 * kPi * f / kDrumRate;
        return std::min(1.0, t / 0.003) * std::exp(-t * 11) * std::sin(phase);
    });
}

// A brush on a snare: dark noise (one-pole low-passed) swelling and fading.
Signal brush() {
    Noise noise(2024);
    double low = 0;
    return drumHit(0.22, [&](int, double t) {
        low += 0.25 * (noise.next() - low);
        return std::min(1.0, t / 0.015) * std::exp(-t * 16) * low;
    });
}

struct Chord {
    int root;     // semitone in C
    int third;    // semitones above the root
    int seventh;  // semitones above the root
};
const Chord kDm7{2, 3, 10}, kG7{7, 4, 10}, kCmaj7{0, 4, 11}, kAm7{9, 3, 10}, kFmaj7{5, 4, 11},
    kEm7{4, 3, 10};

// Lazy phrases in C major's notes: A is seven bars, B eight.
const char* kTuneA =
    "r/8 A3/4 C3/4 D3/6 F3/2 E3/4 D3/4 "
    "B2/8 D3/4 F3/4 E3/12 r/4 "
    "r/4 G3/4 E3/4 D3/4 C3/8 B2/4 C3/4 "
    "A2/16";
const char* kTuneB =
    "F3/6 E3/2 D3/4 C3/4 A2/8 C3/8 "
    "B2/4 D3/4 G3/8 F3/8 D3/8 "
    "E3/6 D3/2 C3/4 E3/4 G3/12 r/4 "
    "A3/8 G3/4 E3/4 C3/16";

class LavaScore {
public:
    LavaScore() : rows_(kMeasures * kRowsPerMeasure) {}

    void tune(int startRow, const char* text) {
        int row = startRow;
        for (const Note& n : parseNotes(text)) {
            if (n.semitone >= 0) {
                cell(row, 0) = {modPeriod(n.octave, n.semitone), kPiano, 0, 0};
            }
            row += n.rows;
        }
    }
    // Root on the one, fifth on the three, and a walk up to the next chord.
    void bass(int measure, const Chord& c, const Chord& next) {
        int r = measure * kRowsPerMeasure;
        int fifth = c.root + 7;
        cell(r, 1) = {modPeriod(1, c.root), kBass, 0, 0};
        cell(r + 8, 1) = {modPeriod(1 + fifth / 12, fifth % 12), kBass, 0, 0};
        int lead = (next.root + 10) % 12;  // a whole step below the next root
        cell(r + 14, 1) = {modPeriod(1, lead), kBass, 0xC, 40};
    }
    // Root, third, fifth, seventh, fifth, third, ... two rows each, soft.
    void brokenChord(int measure, const Chord& c) {
        const int tones[4] = {0, c.third, 7, c.seventh};
        const int order[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        int r = measure * kRowsPerMeasure;
        for (int k = 0; k < 8; ++k) {
            int semis = c.root + tones[order[k]];
            cell(r + 2 * k, 2) = {modPeriod(2 + semis / 12, semis % 12), kVibe, 0xC, 30};
        }
    }
    void drums(int measure, bool full) {
        int r = measure * kRowsPerMeasure;
        cell(r, 3) = {modPeriod(3, 0), kKick, 0, 0};
        cell(r + 4, 3) = {modPeriod(3, 0), kBrush, 0xC, full ? 40 : 24};
        cell(r + 10, 3) = {modPeriod(3, 0), kKick, 0xC, 36};
        cell(r + 12, 3) = {modPeriod(3, 0), kBrush, 0xC, full ? 40 : 24};
    }
    ModCell& cell(int row, int channel) { return rows_.cell(row, channel); }
    std::vector<ModPattern> patterns() const { return rows_.patterns(); }

private:
    ModRows rows_;
};

}  // namespace

Module makeLavaModule() {
    Module m;
    m.title = "lava lamp";
    m.samples = {
        {"electric piano", toPcm8(electricPiano()), 44, 0, 0},
        {"round bass", toPcm8(roundBass()), 56, 0, 0},
        {"vibraphone", toPcm8(vibraphone()), 40, 0, 0},
        {"soft kick", toPcm8(softKick()), 52, 0, 0},
        {"brush", toPcm8(brush()), 40, 0, 0},
    };
    // Eight bars of chords, twice a section: ii-V-I-vi, then IV-iii-ii-V.
    const Chord kBars[8] = {kDm7, kG7, kCmaj7, kAm7, kFmaj7, kEm7, kDm7, kG7};
    LavaScore score;
    for (int measure = 0; measure < kMeasures; ++measure) {
        const Chord& c = kBars[measure % 8];
        const Chord& next = kBars[(measure + 1) % 8];
        score.bass(measure, c, next);
        score.brokenChord(measure, c);
        // The first four bars without drums, the lamp warming up.
        if (measure >= 4) {
            score.drums(measure, measure >= 8);
        }
    }
    // Eight bars of chords alone, then the tune: A (seven bars and a rest),
    // B, and A again.
    score.tune(8 * kRowsPerMeasure, kTuneA);
    score.tune(16 * kRowsPerMeasure, kTuneB);
    score.tune(24 * kRowsPerMeasure, kTuneA);
    m.patterns = score.patterns();
    ModCell& first = m.patterns[0][0][3];
    first.effect = 0xF;
    first.param = kTicksPerRow;
    // The tune and the bass close to the middle for players that honour 8xx
    // (see polar's module); the chords' cells carry their volumes.
    const int kPan[kModChannels] = {0x6C, 0x80, 0x94, 0x80};
    for (int ch = 0; ch < 2; ++ch) {
        ModCell& cell = m.patterns[0][0][ch];
        cell.effect = 0x8;
        cell.param = kPan[ch];
    }
    for (size_t i = 0; i < m.patterns.size(); ++i) {
        m.order.push_back(static_cast<int>(i));
    }
    return m;
}
