/*
 * Builds sounds as vectors of doubles and turns them into sample bytes or a WAV file. chime and
 * horn add to a signal the caller has already sized, so that strikes can overlap, while c2Tone and
 * drumHit make a new one by calling a voice for each sample in order. Sums may pass 1, so toPcm8
 * normalises its own copy and writeWav clips.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double Noise::next() {
    // These shifts never take a nonzero state to zero, so the state stays within 1 to 4294967295,
    // which the last line maps onto -1 to 1.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
}

void normalise(Signal& s, double peak) {
    double m = 0;
    for (double v : s) {
        m = std::max(m, std::fabs(v));
    }
    // A silent or empty signal is left as it is, since there is no peak to divide by.
    if (m > 0) {
        for (double& v : s) {
            v *= peak / m;
        }
    }
}

Signal silence(double rate, double seconds) {
    return Signal(static_cast<size_t>(seconds * rate), 0.0);
}

double semitoneHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

void chime(Signal& s, double rate, double t0, double hz, double gain, double decay) {
    size_t start = static_cast<size_t>(t0 * rate);
    for (size_t i = start; i < s.size(); ++i) {
        double t = (i - start) / rate;
        double w = 2 * kPi * hz * t;
        // The 2 ms rise from zero keeps the strike from starting with a jump.
        double e = std::min(1.0, t / 0.002) * std::exp(-t * decay);
        s[i] += gain * e *
                (std::sin(w) + 0.35 * std::sin(2.76 * w) * std::exp(-t * 6) +
                 0.2 * std::sin(5.4 * w) * std::exp(-t * 12));
    }
}

void horn(Signal& s, double rate, double t0, double dur, double hz, double gain) {
    size_t start = static_cast<size_t>(t0 * rate);
    size_t end = std::min(s.size(), static_cast<size_t>((t0 + dur) * rate));
    for (size_t i = start; i < end; ++i) {
        double t = (i - start) / rate;
        double w = 2 * kPi * hz * t * (1 + 0.004 * std::sin(2 * kPi * 5.5 * t));
        // Rises over 40 ms and falls over the last 80 ms; a tone of 0.12 s reaches full level at
        // 0.04 s and starts to fall at once.
        double env = std::min(1.0, t / 0.04) * std::min(1.0, (dur - t) / 0.08);
        double v = 0;
        for (int k = 1; k <= 6; ++k) {
            v += std::sin(k * w) / (k * (k % 2 ? 1.0 : 1.6));
        }
        s[i] += gain * env * v;
    }
}

std::vector<std::int8_t> toPcm8(Signal s) {
    normalise(s, 0.95);
    std::vector<std::int8_t> out;
    out.push_back(0);  // ProTracker keeps the first word of a one-shot sample silent
    out.push_back(0);
    for (double v : s) {
        // With the peak at 0.95 the largest magnitude is 121, which fits in an int8.
        out.push_back(static_cast<std::int8_t>(std::lround(v * 127.0)));
    }
    if (out.size() % 2) {
        out.push_back(0);
    }
    return out;
}

Signal c2Tone(double seconds, const std::function<double(double t, double w)>& voice) {
    const int n = static_cast<int>(kC2Rate * seconds);
    Signal s(n);
    for (int i = 0; i < n; ++i) {
        double t = i / kC2Rate;
        double w = 2 * kPi * kC2Hz * t;
        s[i] = voice(t, w);
    }
    return s;
}

Signal drumHit(double seconds, const std::function<double(int i, double t)>& voice) {
    const int n = static_cast<int>(kDrumRate * seconds);
    Signal s(n);
    for (int i = 0; i < n; ++i) {
        double t = i / kDrumRate;
        s[i] = voice(i, t);
    }
    return s;
}

namespace {
void put16(std::FILE* f, int v) {
    std::fputc(v & 0xff, f);
    std::fputc((v >> 8) & 0xff, f);
}
void put32(std::FILE* f, std::uint32_t v) {
    put16(f, static_cast<int>(v & 0xffff));
    put16(f, static_cast<int>(v >> 16));
}
}  // namespace

bool writeWav(const std::string& path, const Signal& s, int rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        return false;
    }
    std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
    std::fputs("RIFF", f);
    // The RIFF size leaves out the first 8 bytes of the file: a 44-byte header less 8 is 36.
    put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    put32(f, 16);
    put16(f, 1);
    put16(f, 1);
    put32(f, static_cast<std::uint32_t>(rate));
    put32(f, static_cast<std::uint32_t>(rate * 2));
    put16(f, 2);
    put16(f, 16);
    std::fputs("data", f);
    put32(f, bytes);
    for (double v : s) {
        // Clamping first makes an overloud sample clip instead of wrapping round to the opposite
        // sign.
        long q = std::lround(std::max(-1.0, std::min(1.0, v)) * 32767.0);
        put16(f, static_cast<int>(q));
    }
    // Closing flushes what is still buffered, so a write that fails only then is reported too.
    return std::fclose(f) == 0;
}
