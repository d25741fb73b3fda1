#include "typist_effects.h"

#include <algorithm>
#include <cmath>

#include "effects.h"

namespace {

constexpr double kRate = kEffectRate;

// The music plays at an RMS of about 0.07 (recorded from the game at full
// volume, peaks near 0.24): each effect's RMS over the time it sounds stays
// near or under that, so it sits in the music rather than over it.
constexpr double kClickPeak = 0.25;
constexpr double kTickPeak = 0.25;
constexpr double kChimePeak = 0.28;
constexpr double kSweepPeak = 0.14;
constexpr double kFanfarePeak = 0.32;

// A soft key click: a few milliseconds of a high tone, raised and let go
// through a smooth window (no edge to crack), and a short tail. The game
// raises its pitch along the word.
Signal click() {
    Signal s = silence(kRate, 0.04);
    const double hz = 3520;
    const double rise = 0.0012;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        double attack = t < rise ? 0.5 - 0.5 * std::cos(kPi * t / rise) : 1.0;
        double fade = std::min(1.0, (0.04 - t) / 0.005);
        s[i] = attack * fade * std::exp(-t * 160) * std::sin(2 * kPi * hz * t);
    }
    normalise(s, kClickPeak);
    return s;
}

// A wrong key: lower and duller than the click, a muted knock.
Signal tick() {
    Signal s = silence(kRate, 0.07);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        double attack = std::min(1.0, t / 0.002);
        double fade = std::min(1.0, (0.07 - t) / 0.01);
        s[i] = attack * fade * std::exp(-t * 55) *
               (std::sin(2 * kPi * 311 * t) + 0.3 * std::sin(2 * kPi * 622 * t));
    }
    normalise(s, kTickPeak);
    return s;
}

// A finished word: two bell strikes a fifth apart, C6 then G6, of plain
// sines so that nothing of them reaches the click's band.
Signal wordChime() {
    const double length = 0.6;
    Signal s = silence(kRate, length);
    struct Strike {
        double t0, hz, gain;
    };
    const Strike strikes[] = {{0.0, semitoneHz(15), 0.6}, {0.07, semitoneHz(22), 0.5}};
    for (const Strike& k : strikes) {
        size_t start = static_cast<size_t>(k.t0 * kRate);
        for (size_t i = start; i < s.size(); ++i) {
            double t = (i - start) / kRate;
            double fade = std::min(1.0, (length - k.t0 - t) / 0.05);
            double e = std::min(1.0, t / 0.002) * std::exp(-t * 7) * fade;
            double w = 2 * kPi * k.hz * t;
            s[i] += k.gain * e * (std::sin(w) + 0.12 * std::sin(2 * w) * std::exp(-t * 10));
        }
    }
    normalise(s, kChimePeak);
    return s;
}

// An escaped word: a short fall from 880 to 220 Hz, the pitch sliding
// smoothly (phase summed) so that it whistles down rather than steps.
Signal escapeSweep() {
    const double length = 0.38;
    Signal s = silence(kRate, length);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = i / kRate;
        double u = t / length;
        double hz = 880 * std::pow(0.25, u);
        phase += 2 * kPi * hz / kRate;
        double env = std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.06);
        s[i] = env * (std::sin(phase) + 0.25 * std::sin(2 * phase));
    }
    normalise(s, kSweepPeak);
    return s;
}

// "NEW BEST!": C5 E5 G5 and a held C6 on soft horns, with chimes an octave
// above, over a C major chord.
Signal fanfare() {
    Signal s = silence(kRate, 1.5);
    struct Step {
        double t, dur;
        int note;
    };
    const Step steps[] = {{0.0, 0.12, 3}, {0.13, 0.12, 7}, {0.26, 0.12, 10}, {0.39, 0.9, 15}};
    for (const Step& st : steps) {
        horn(s, kRate, st.t, st.dur, semitoneHz(st.note), 0.22);
        chime(s, kRate, st.t, semitoneHz(st.note + 12), 0.08, 6);
    }
    horn(s, kRate, 0.39, 0.9, semitoneHz(7), 0.1);
    horn(s, kRate, 0.39, 0.9, semitoneHz(-9), 0.1);
    normalise(s, kFanfarePeak);
    return s;
}

}  // namespace

std::vector<std::pair<std::string, Signal>> makeTypistEffects() {
    return {{"click", click()},
            {"tick", tick()},
            {"chime", wordChime()},
            {"escape", escapeSweep()},
            {"fanfare", fanfare()}};
}
