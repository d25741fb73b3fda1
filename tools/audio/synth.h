#pragma once

// Small deterministic synthesis helpers shared by the music's instrument
// samples and the sound effects: every value comes from plain arithmetic and
// a seeded noise generator, so each run writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

constexpr double kPi = 3.14159265358979323846;

// A repeatable white-noise source (xorshift), values in [-1, 1].
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1u) {}
    double next();

private:
    std::uint32_t state_;
};

using Signal = std::vector<double>;

// Scales a signal so its largest magnitude is peak.
void normalise(Signal& s, double peak);

// Writes 16-bit mono PCM as a WAV file.
bool writeWav(const std::string& path, const Signal& s, int rate);
