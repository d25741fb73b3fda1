#pragma once

// Small deterministic synthesis helpers shared by the music's instrument
// samples and the sound effects: every value comes from plain arithmetic and
// a seeded noise generator, so each run writes the same bytes.
#include <cstdint>
#include <functional>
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

// rate samples a second of nothing.
Signal silence(double rate, double seconds);

// The frequency of a note counted in semitones from A4 (440 Hz).
double semitoneHz(int semitonesFromA4);

// A glockenspiel strike mixed into s at t0 seconds: the tone and two fading
// inharmonic partials, decaying at `decay` a second.
void chime(Signal& s, double rate, double t0, double hz, double gain, double decay = 4.0);

// A soft brass-like tone of dur seconds mixed into s at t0: a few odd and
// even harmonics with a swell.
void horn(Signal& s, double rate, double t0, double dur, double hz, double gain);

// A signal as a one-shot 8-bit module sample: normalised to 0.95, with the
// silent first word that ProTracker keeps, padded to an even length.
std::vector<std::int8_t> toPcm8(Signal s);

// Module samples are stored at the rate that ProTracker's C-2 plays them
// back, so a tone synthesised at 130.81 Hz sounds as C when triggered at C-2.
constexpr double kC2Rate = 7093789.2 / (2 * 428);
constexpr double kC2Hz = 130.81;

// An instrument's tone of `seconds` at kC2Rate: voice(t, w) for each sample,
// t its time in seconds and w the phase of C at kC2Hz.
Signal c2Tone(double seconds, const std::function<double(double t, double w)>& voice);

// Drums are stored at twice kC2Rate and triggered an octave higher, for
// brighter hits.
constexpr double kDrumRate = 2 * kC2Rate;

// A drum's hit of `seconds` at kDrumRate: voice(i, t) for each sample i, t
// its time in seconds. The voice may keep state of its own (a phase, a
// filter), as it is called once a sample in order.
Signal drumHit(double seconds, const std::function<double(int i, double t)>& voice);

// Writes 16-bit mono PCM as a WAV file.
bool writeWav(const std::string& path, const Signal& s, int rate);
