/*
 * Turns a Module into the bytes of a .mod file, whose parts must come in a fixed sequence: title,
 * 31 sample headers, order table, tag, patterns, then the samples' data. Everything is appended to
 * one byte vector, so the sequence of the calls is the file's layout. A score gets here through
 * ModRows, which cuts its long run of rows into patterns, with note periods looked up by
 * modPeriod.
 */
#include "mod_writer.h"

#include <algorithm>
#include <stdexcept>

int modPeriod(int octave, int semitone) {
    // ProTracker's period table for finetune 0, C-1 to B-3.
    static const int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                                     428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                                     214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
    // Octave 2, semitone 0 gives index 12 and period 428; octave 3, semitone 11 gives the last
    // index, 35.
    int i = (octave - 1) * 12 + semitone;
    if (i < 0 || i >= 36) {
        throw std::out_of_range("note outside ProTracker's three octaves");
    }
    return kPeriods[i];
}

std::vector<ModPattern> ModRows::patterns() const {
    std::vector<ModPattern> out(rows_.size() / kModRows);
    for (size_t i = 0; i < rows_.size(); ++i) {
        out[i / kModRows][i % kModRows] = rows_[i];
    }
    return out;
}

namespace {
void putText(std::vector<std::uint8_t>& out, const std::string& s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        out.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
    }
}
void putWord(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    out.push_back(static_cast<std::uint8_t>(v & 0xff));
}
}  // namespace

std::vector<std::uint8_t> serialiseModule(const Module& m) {
    if (m.samples.size() > 31 || m.order.empty() || m.order.size() > 128) {
        throw std::invalid_argument("module out of ProTracker's limits");
    }
    std::vector<std::uint8_t> out;
    putText(out, m.title, 20);
    for (size_t i = 0; i < 31; ++i) {
        if (i < m.samples.size()) {
            const ModSample& s = m.samples[i];
            putText(out, s.name, 22);
            // Lengths and loop points are stored in words of two bytes, high byte first, hence the
            // halving.
            putWord(out, static_cast<int>(s.data.size() / 2));
            out.push_back(0);  // finetune
            out.push_back(static_cast<std::uint8_t>(s.volume));
            putWord(out, s.loopLength ? s.loopStart / 2 : 0);
            // A loop length of one word marks a sample that does not loop.
            putWord(out, s.loopLength ? s.loopLength / 2 : 1);
        } else {
            putText(out, "", 22);
            putWord(out, 0);
            out.push_back(0);
            out.push_back(0);
            putWord(out, 0);
            putWord(out, 1);
        }
    }
    out.push_back(static_cast<std::uint8_t>(m.order.size()));
    out.push_back(127);
    for (size_t i = 0; i < 128; ++i) {
        out.push_back(i < m.order.size() ? static_cast<std::uint8_t>(m.order[i]) : 0);
    }
    putText(out, "M.K.", 4);
    for (const ModPattern& p : m.patterns) {
        for (const auto& row : p) {
            for (const ModCell& c : row) {
                // The sample number is split: its high four bits sit above the period, its low
                // four above the effect. Sample 3, period 428 (0x1AC), effect 0xC, param 32 gives
                // 01 AC 3C 20.
                out.push_back(
                    static_cast<std::uint8_t>((c.sample & 0xf0) | ((c.period >> 8) & 0x0f)));
                out.push_back(static_cast<std::uint8_t>(c.period & 0xff));
                out.push_back(
                    static_cast<std::uint8_t>(((c.sample & 0x0f) << 4) | (c.effect & 0x0f)));
                out.push_back(static_cast<std::uint8_t>(c.param));
            }
        }
    }
    // The data carries no markers: a player finds each sample by adding up the header lengths.
    for (const ModSample& s : m.samples) {
        for (std::int8_t v : s.data) {
            out.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return out;
}
