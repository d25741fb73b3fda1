#pragma once

// A 4-channel ProTracker module ("M.K.") as data, and its serialisation.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct ModSample {
    std::string name;
    std::vector<std::int8_t> data;  // even length, at most 131070 bytes
    int volume = 64;                // 0..64
    int loopStart = 0;              // bytes; loopLength 0 means no loop
    int loopLength = 0;
};

struct ModCell {
    int period = 0;  // 0: no note
    int sample = 0;  // 1..31, 0: none
    int effect = 0;
    int param = 0;
};

constexpr int kModChannels = 4;
constexpr int kModRows = 64;
using ModPattern = std::array<std::array<ModCell, kModChannels>, kModRows>;

struct Module {
    std::string title;
    std::vector<ModSample> samples;  // at most 31
    std::vector<ModPattern> patterns;
    std::vector<int> order;  // pattern numbers, at most 128
};

// A song as one long run of rows for the four channels, written cell by
// cell and cut into patterns of kModRows at the end.
class ModRows {
public:
    explicit ModRows(int rows) : rows_(static_cast<size_t>(rows)) {}
    ModCell& cell(int row, int channel) { return rows_.at(static_cast<size_t>(row))[channel]; }
    std::vector<ModPattern> patterns() const;

private:
    std::vector<std::array<ModCell, kModChannels>> rows_;
};

// The Amiga period of a note: octave 1..3, semitone 0 (C) .. 11 (B).
int modPeriod(int octave, int semitone);

std::vector<std::uint8_t> serialiseModule(const Module& m);
