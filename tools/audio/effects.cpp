#include "effects.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kRate = kEffectRate;

Signal silence(double seconds) {
    return Signal(static_cast<size_t>(seconds * kRate), 0.0);
}

double noteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// A glockenspiel strike mixed into s at time t0.
void chime(Signal& s, double t0, double hz, double gain, double decay = 4.0) {
    size_t start = static_cast<size_t>(t0 * kRate);
    for (size_t i = start; i < s.size(); ++i) {
        double t = (i - start) / kRate;
        double w = 2 * kPi * hz * t;
        double e = std::min(1.0, t / 0.002) * std::exp(-t * decay);
        s[i] += gain * e *
                (std::sin(w) + 0.35 * std::sin(2.76 * w) * std::exp(-t * 6) +
                 0.2 * std::sin(5.4 * w) * std::exp(-t * 12));
    }
}

// A soft brass-like tone: a few odd and even harmonics with a swell.
void horn(Signal& s, double t0, double dur, double hz, double gain) {
    size_t start = static_cast<size_t>(t0 * kRate);
    size_t end = std::min(s.size(), static_cast<size_t>((t0 + dur) * kRate));
    for (size_t i = start; i < end; ++i) {
        double t = (i - start) / kRate;
        double w = 2 * kPi * hz * t * (1 + 0.004 * std::sin(2 * kPi * 5.5 * t));
        double env = std::min(1.0, t / 0.04) * std::min(1.0, (dur - t) / 0.08);
        double v = 0;
        for (int k = 1; k <= 6; ++k) {
            v += std::sin(k * w) / (k * (k % 2 ? 1.0 : 1.6));
        }
        s[i] += gain * env * v;
    }
}

Signal success() {
    Signal s = silence(1.6);
    const int notes[] = {3, 7, 10, 15};  // C5 E5 G5 C6 above A4
    for (int i = 0; i < 4; ++i) {
        chime(s, i * 0.09, noteHz(notes[i]), 0.5);
    }
    chime(s, 0.36, noteHz(22), 0.25, 6);  // a last sparkle
    normalise(s, 0.8);
    return s;
}

// Clicks and rising and falling whistles.
Signal dolphinSpeak() {
    Signal s = silence(1.8);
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
    Signal s = silence(3.4);
    struct Step {
        double t, dur;
        int note;
    };
    // G4 C5 E5 G5, then E5 G5 held: a short fanfare over a C major chord.
    const Step steps[] = {{0.0, 0.16, -2},  {0.18, 0.16, 3}, {0.36, 0.16, 7},
                          {0.54, 0.34, 10}, {0.9, 0.16, 7},  {1.08, 1.6, 10}};
    for (const Step& st : steps) {
        horn(s, st.t, st.dur, noteHz(st.note), 0.22);
        chime(s, st.t, noteHz(st.note + 12), 0.12, 5);
    }
    horn(s, 1.08, 1.6, noteHz(3), 0.12);
    horn(s, 1.08, 1.6, noteHz(-9), 0.12);
    for (int i = 0; i < 6; ++i) {
        chime(s, 1.2 + i * 0.11, noteHz(15 + (i % 3) * 4), 0.1, 5);
    }
    normalise(s, 0.8);
    return s;
}

// A sad slide down, a splash, and the crackle of freezing ice.
Signal lose() {
    Signal s = silence(2.6);
    const double starts[] = {0.0, 0.35, 0.7};
    const int notes[] = {-2, -3, -4};
    for (int k = 0; k < 3; ++k) {
        double dur = k == 2 ? 0.9 : 0.32;
        double phase = 0;
        size_t i0 = static_cast<size_t>(starts[k] * kRate);
        size_t n = static_cast<size_t>(dur * kRate);
        for (size_t i = 0; i < n; ++i) {
            double t = i / kRate;
            double f = noteHz(notes[k] - 12) * (k == 2 ? std::pow(0.5, t / 0.9) : 1.0);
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
