#include "music.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "notes.h"
#include "synth.h"

namespace {

// Samples are stored at the rate that ProTracker's C-2 plays them back, so a
// tone synthesised at 130.81 Hz sounds as C when triggered at C-2. Drums are
// stored at twice that rate and triggered an octave higher, for brighter hits.
constexpr double kC2Rate = 7093789.2 / (2 * 428);
constexpr double kC2Hz = 130.81;

enum Instrument { kBell = 1, kPluck, kBass, kKick, kSnare, kHat, kJingle };

Signal bell() {
    return c2Tone(1.6, [](double t, double w) {
        double attack = std::min(1.0, t / 0.004);
        return attack * (std::exp(-t * 3.0) * (std::sin(w) + 0.45 * std::sin(2 * w)) +
                         std::exp(-t * 6.0) * 0.2 * std::sin(3 * w) +
                         std::exp(-t * 12.0) * 0.14 * std::sin(4.2 * w));
    });
}

// A plucked string (Karplus-Strong), for the chord stabs.
Signal pluck() {
    const int n = static_cast<int>(kC2Rate * 1.0);
    const int period = static_cast<int>(std::lround(kC2Rate / kC2Hz));
    Noise noise(1234);
    Signal line(period);
    for (double& v : line) {
        v = noise.next();
    }
    Signal s(n);
    for (int i = 0; i < n; ++i) {
        int k = i % period;
        double out = line[k];
        line[k] = 0.996 * 0.5 * (line[k] + line[(k + 1) % period]);
        s[i] = out;
    }
    return s;
}

Signal bass() {
    return c2Tone(1.2, [](double t, double w) {
        double attack = std::min(1.0, t / 0.003);
        return attack * std::exp(-t * 2.5) *
               (std::sin(w) + 0.3 * std::sin(2 * w) + 0.12 * std::sin(3 * w));
    });
}

Signal kick() {
    double phase = 0;
    return drumHit(0.3, [&phase](int i, double t) {
        double f = 45 + 80 * std::exp(-t * 30);
        phase += 2 * kPi * f / kDrumRate;
        return std::exp(-t * 14) * std::sin(phase) + (i < 40 ? 0.3 * std::exp(-i / 8.0) : 0);
    });
}

Signal snare() {
    Noise noise(77);
    double last = 0;
    return drumHit(0.25, [&](int, double t) {
        double x = noise.next();
        double bright = x - 0.5 * last;  // tilt the noise toward the highs
        last = x;
        return 0.7 * std::exp(-t * 20) * bright +
               0.5 * std::exp(-t * 30) * std::sin(2 * kPi * 185 * t);
    });
}

Signal hat() {
    Noise noise(99);
    double last = 0;
    return drumHit(0.08, [&](int, double t) {
        double x = noise.next();
        double v = std::exp(-t * 60) * (x - last);
        last = x;
        return v;
    });
}

// Sleigh bells: a few metallic partials, shaken four times.
Signal jingle() {
    const double partials[] = {3100, 4230, 5210, 6870};
    const double shakes[] = {0.0, 0.028, 0.052, 0.085};
    Noise noise(4242);
    return drumHit(0.25, [&](int, double t) {
        double v = 0;
        for (double at : shakes) {
            if (t >= at) {
                double e = std::exp(-(t - at) * 40);
                for (int k = 0; k < 4; ++k) {
                    v += e * std::sin(2 * kPi * partials[k] * (t - at) + k) / (1 + k * 0.3);
                }
            }
        }
        return v + 0.15 * noise.next() * std::exp(-t * 25);
    });
}

// ---- the score, in rows of a sixteenth note (a quarter note is four rows)

const char* kIntroMelody = "r/16 r/16 r/16 r/8 G2/2 A2/2 B2/2 D3/2";
const char* kVerseMelody =
    "G2/4 E3/4 D3/4 C3/4 G2/12 G2/2 G2/2 G2/4 E3/4 D3/4 C3/4 A2/16 "
    "A2/4 F3/4 E3/4 D3/4 B2/16 G3/4 G3/4 F3/4 D3/4 E3/16 "
    "G2/4 E3/4 D3/4 C3/4 G2/16 G2/4 E3/4 D3/4 C3/4 A2/16 "
    "A2/4 F3/4 E3/4 D3/4 G3/4 G3/4 G3/4 G3/4 A3/4 G3/4 F3/4 D3/4 C3/16";
const char* kChorusMelody =
    "E3/4 E3/4 E3/8 E3/4 E3/4 E3/8 E3/4 G3/4 C3/6 D3/2 E3/16 "
    "F3/4 F3/4 F3/6 F3/2 F3/4 E3/4 E3/4 E3/2 E3/2 E3/4 D3/4 D3/4 E3/4 D3/8 G3/8 "
    "E3/4 E3/4 E3/8 E3/4 E3/4 E3/8 E3/4 G3/4 C3/6 D3/2 E3/16 "
    "F3/4 F3/4 F3/4 F3/4 F3/4 E3/4 E3/4 E3/2 E3/2 G3/4 G3/4 F3/4 D3/4 C3/16";

// Chords, one a measure: root semitone and whether it is minor.
struct Chord {
    int root;
    bool minor;
};
const Chord C{0, false}, F{5, false}, G{7, false}, Dm{2, true};
const std::vector<Chord> kIntroChords = {C, F, G, C};
const std::vector<Chord> kVerseChords = {C, C, C, F, Dm, G, G, C, C, C, C, F, Dm, G, G, C};
const std::vector<Chord> kChorusChords = {C, C, C, C, F, C, G, G, C, C, C, C, F, C, G, C};

constexpr int kRowsPerMeasure = 16;

// The song as one long list of rows for the four channels.
class Score {
public:
    explicit Score(int measures) : rows_(measures * kRowsPerMeasure) {}

    void melody(int channel, int startRow, const std::vector<Note>& notes, int instrument) {
        int row = startRow;
        for (const Note& n : notes) {
            if (n.semitone >= 0) {
                cell(row, channel) = {modPeriod(n.octave, n.semitone), instrument, 0, 0};
            }
            row += n.rows;
        }
    }
    void bassLine(int startRow, const std::vector<Chord>& chords) {
        for (size_t m = 0; m < chords.size(); ++m) {
            int root = chords[m].root;
            int fifth = root + 7;
            int r = startRow + static_cast<int>(m) * kRowsPerMeasure;
            cell(r, 1) = {modPeriod(1, root), kBass, 0, 0};
            cell(r + 4, 1) = {modPeriod(1 + fifth / 12, fifth % 12), kBass, 0, 0};
            cell(r + 8, 1) = {modPeriod(1, root), kBass, 0, 0};
            cell(r + 12, 1) = {modPeriod(1 + fifth / 12, fifth % 12), kBass, 0, 0};
        }
    }
    // Strummed chords on beats two and four: a pluck, arpeggiated.
    void stabs(int startRow, const std::vector<Chord>& chords) {
        for (size_t m = 0; m < chords.size(); ++m) {
            int r = startRow + static_cast<int>(m) * kRowsPerMeasure;
            int arp = chords[m].minor ? 0x37 : 0x47;
            for (int beat : {4, 12}) {
                cell(r + beat, 2) = {modPeriod(2, chords[m].root), kPluck, 0, arp};
                for (int k = 1; k < 4; ++k) {
                    cell(r + beat + k, 2) = {0, 0, 0, arp};
                }
            }
        }
    }
    void drums(int startRow, int measures, bool sleighBells) {
        for (int m = 0; m < measures; ++m) {
            int r = startRow + m * kRowsPerMeasure;
            bool fill = m == measures - 1;
            for (int k = 0; k < kRowsPerMeasure; k += 2) {
                int inst = (k % 8 == 0)   ? kKick
                           : (k % 8 == 4) ? kSnare
                                          : (sleighBells ? kJingle : kHat);
                if (fill && k >= 12) {
                    inst = kSnare;
                }
                cell(r + k, 3) = {modPeriod(3, 0), inst, 0, 0};
            }
            if (fill) {
                cell(r + 15, 3) = {modPeriod(3, 0), kSnare, 0xC, 32};  // a soft ghost note
            }
        }
    }
    std::vector<ModPattern> patterns() const { return rows_.patterns(); }

private:
    ModCell& cell(int row, int channel) { return rows_.cell(row, channel); }
    ModRows rows_;
};

// The note a diatonic third below, in C major, for the harmony line.
std::vector<Note> thirdBelow(const std::vector<Note>& notes) {
    static const int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
    std::vector<Note> out = notes;
    for (Note& n : out) {
        if (n.semitone < 0) {
            continue;
        }
        int degree = static_cast<int>(std::find(kScale, kScale + 7, n.semitone) - kScale);
        int idx = n.octave * 7 + degree - 2;
        n.octave = idx / 7;
        n.semitone = kScale[idx % 7];
    }
    return out;
}

}  // namespace

Module makeChristmasModule() {
    Module m;
    m.title = "xmas 93";
    m.samples = {
        {"music box", toPcm8(bell()), 50, 0, 0},      {"plucked chord", toPcm8(pluck()), 26, 0, 0},
        {"bass", toPcm8(bass()), 58, 0, 0},           {"kick", toPcm8(kick()), 60, 0, 0},
        {"snare", toPcm8(snare()), 38, 0, 0},         {"hat", toPcm8(hat()), 20, 0, 0},
        {"sleigh bells", toPcm8(jingle()), 26, 0, 0},
    };
    const int intro = 4, verse = 16, chorus = 16;
    Score score(intro + verse + 2 * chorus);
    int row = 0;
    score.melody(0, row, parseNotes(kIntroMelody), kBell);
    score.bassLine(row, kIntroChords);
    score.stabs(row, kIntroChords);
    score.drums(row, intro, true);
    row += intro * kRowsPerMeasure;

    score.melody(0, row, parseNotes(kVerseMelody), kBell);
    score.bassLine(row, kVerseChords);
    score.stabs(row, kVerseChords);
    score.drums(row, verse, false);
    row += verse * kRowsPerMeasure;

    score.melody(0, row, parseNotes(kChorusMelody), kBell);
    score.bassLine(row, kChorusChords);
    score.stabs(row, kChorusChords);
    score.drums(row, chorus, true);
    row += chorus * kRowsPerMeasure;

    // The chorus again, with a harmony a third below instead of the stabs.
    auto tune = parseNotes(kChorusMelody);
    score.melody(0, row, tune, kBell);
    score.melody(2, row, thirdBelow(tune), kPluck);
    score.bassLine(row, kChorusChords);
    score.drums(row, chorus, true);

    m.patterns = score.patterns();
    // Amiga channels are panned hard left and right; the common 8xx panning
    // effect (which ProTracker itself ignores) brings the four voices close
    // to the middle for players that honour it, so the mix sits evenly in
    // both ears: lead a little left, harmony a little right, bass centred.
    const int kPan[kModChannels] = {0x68, 0x80, 0x98, 0x78};
    for (int ch = 0; ch < kModChannels; ++ch) {
        ModCell& first = m.patterns[0][0][ch];
        first.effect = 0x8;
        first.param = kPan[ch];
    }
    for (size_t i = 0; i < m.patterns.size(); ++i) {
        m.order.push_back(static_cast<int>(i));
    }
    return m;
}
