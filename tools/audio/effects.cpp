#include "effects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRate = kEffectRate;

Signal success() {
    Signal s = silence(kRate, 1.6);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6 above A4
    for (int i = 0; i < 4; ++i) {
        chime(s, kRate, i * 0.09, semitoneHz(notes[i]), 0.5);
    }
    chime(s, kRate, 0.36, semitoneHz(22), 0.25, 6);  // a last sparkle
    normalise(s, 0.8);
    return s;
}

// Clicks and rising and falling whistles.
Signal dolphinSpeak() {
    Signal s = silence(kRate, 1.8);
    Noise noise(17);
    const double clicks[] = {0.02, 0.05, 0.07, 0.09, 0.105, 0.12, 0.9, 0.93, 0.95};
    // Each click is a short windowed tone burst: sharp to the ear, but with
    // no spike that the MP3 encoder would overshoot.
    for (double c : clicks) {
        size_t i0 = static_cast<size_t>(c * kRate);
        const int len = 90;
        double hz = 2200 + 400 * noise.next();
        for (int k = 0; k < len && i0 + k < s.size(); ++k) {
            double win = 0.5 - 0.5 * std::cos(2 * kPi * k / len);
            s[i0 + k] += 0.45 * win * std::sin(2 * kPi * hz * k / kRate);
        }
    }
    struct Whistle {
        double t0, dur, f0, f1, f2;
    };
    const Whistle whistles[] = {{0.18, 0.35, 1800, 3600, 2600},
                                {0.6, 0.25, 2400, 1500, 2900},
                                {1.05, 0.55, 1600, 3900, 2200}};
    for (const Whistle& w : whistles) {
        double phase = 0;
        size_t i0 = static_cast<size_t>(w.t0 * kRate);
        size_t n = static_cast<size_t>(w.dur * kRate);
        for (size_t k = 0; k < n && i0 + k < s.size(); ++k) {
            double u = static_cast<double>(k) / n;
            double f =
                u < 0.5 ? w.f0 + (w.f1 - w.f0) * (u * 2) : w.f1 + (w.f2 - w.f1) * (u * 2 - 1);
            f += 60 * std::sin(2 * kPi * 28 * k / kRate);
            phase += 2 * kPi * f / kRate;
            double env = std::sin(kPi * u);
            s[i0 + k] += 0.4 * env * (std::sin(phase) + 0.15 * std::sin(2 * phase));
        }
    }
    normalise(s, 0.6);
    return s;
}

Signal victory() {
    Signal s = silence(kRate, 3.4);
    struct Step {
        double t, dur;
        int note;
    };
    // G4 C5 E5 G5, then E5 G5 held: a short fanfare over a C major chord.
    const Step steps[] = {{0.0, 0.16, -2},  {0.18, 0.16, 3}, {0.36, 0.16, 7},
                          {0.54, 0.34, 10}, {0.9, 0.16, 7},  {1.08, 1.6, 10}};
    for (const Step& st : steps) {
        horn(s, kRate, st.t, st.dur, semitoneHz(st.note), 0.22);
        chime(s, kRate, st.t, semitoneHz(st.note + 12), 0.12, 5);
    }
    horn(s, kRate, 1.08, 1.6, semitoneHz(3), 0.12);
    horn(s, kRate, 1.08, 1.6, semitoneHz(-9), 0.12);
    for (int i = 0; i < 6; ++i) {
        chime(s, kRate, 1.2 + i * 0.11, semitoneHz(15 + (i % 3) * 4), 0.1, 5);
    }
    normalise(s, 0.8);
    return s;
}

// A sad slide down, a splash, and the crackle of freezing ice.
Signal lose() {
    Signal s = silence(kRate, 2.6);
    const double starts[] = {0.0, 0.35, 0.7};
    const int notes[] = {-2, -3, -4};
    for (int k = 0; k < 3; ++k) {
        double dur = k == 2 ? 0.9 : 0.32;
        double phase = 0;
        size_t i0 = static_cast<size_t>(starts[k] * kRate);
        size_t n = static_cast<size_t>(dur * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = i / kRate;
            double f = semitoneHz(notes[k] - 12) * (k == 2 ? std::pow(0.5, t / 0.9) : 1.0);
            phase += 2 * kPi * f / kRate;
            double env = std::min(1.0, t / 0.02) * std::min(1.0, (dur - t) / 0.05);
            double wah = 0.6 + 0.4 * std::sin(2 * kPi * 3 * t);
            s[i0 + i] += 0.35 * env * wah *
                         (std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.25 * std::sin(3 * phase));
        }
    }
    Noise noise(5);
    size_t splash = static_cast<size_t>(0.75 * kRate);
    double low = 0;
    for (size_t i = splash; i < s.size(); ++i) {
        double t = (i - splash) / kRate;
        low += 0.2 * (noise.next() - low);
        s[i] += 0.45 * low * std::exp(-t * 5);
    }
    for (int c = 0; c < 40; ++c) {
        double t0 = 1.3 + noise.next() * 0.5 + 0.5;
        size_t i0 = static_cast<size_t>(std::min(t0, 2.5) * kRate);
        double hz = 3000 + 1500 * noise.next();
        for (size_t i = i0; i < i0 + 300 && i < s.size(); ++i) {
            double t = (i - i0) / kRate;
            s[i] += 0.08 * std::exp(-t * 900) * std::sin(2 * kPi * hz * t);
        }
    }
    normalise(s, 0.8);
    return s;
}

// A two-tone siren, 8 cycles of 0.25 seconds high and 0.25 low. Each tone
// lasts a whole number of its own periods, so every join is at a zero
// crossing and the file loops seamlessly.
Signal penguinAlarm() {
    const double highHz = 882.0, lowHz = 661.5;  // 220.5 and 165.375 periods in 0.25 s
    const int cycles = 8;
    Signal s;
    for (int c = 0; c < cycles; ++c) {
        for (double hz : {highHz, lowHz}) {
            // Round each half to a whole number of periods of its tone.
            int periods = static_cast<int>(std::lround(0.25 * hz));
            size_t n = static_cast<size_t>(std::lround(periods * kRate / hz));
            for (size_t i = 0; i < n; ++i) {
                double w = 2 * kPi * hz * i / kRate;
                s.push_back(0.5 * std::sin(w) + 0.18 * std::sin(3 * w) + 0.08 * std::sin(5 * w));
            }
        }
    }
    normalise(s, 0.7);
    return s;
}

}  // namespace

std::vector<std::pair<std::string, Signal>> makeEffects() {
    return {{"success", success()},
            {"dolphinspeak", dolphinSpeak()},
            {"victory", victory()},
            {"lose", lose()},
            {"peng", penguinAlarm()}};
}
