/*
 * Steps the noise generator, scales signals and writes them as WAV files, building each multi-byte
 * number low byte first whatever the host's byte order.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

double Noise::next() {
    // These shifts would keep a zero state at zero forever, hence the constructor's swap of seed 0
    // for 1.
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
    // A silent or empty signal stays as it is, which avoids dividing by zero.
    if (m > 0) {
        for (double& v : s) {
            v *= peak / m;
        }
    }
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
    // Counts what follows this field: 36 header bytes, then the samples.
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
        // Clamping first makes 1.5 come out as 32767; unclamped, 49151 would wrap to a negative
        // sample.
        long q = std::lround(std::max(-1.0, std::min(1.0, v)) * 32767.0);
        put16(f, static_cast<int>(q));
    }
    return std::fclose(f) == 0;
}
