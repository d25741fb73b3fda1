/*
 * Writes a ghost's path as compact text, reads it back with checks, and words the time difference
 * between two runs. The header carries the replay's hash, the number of ticks and the ticks at
 * which dolphins were fed. The path follows as a starting position and then steps, with equal
 * steps in a row folded into one word. ghostFormat and ghostParse mirror each other, so a change
 * to the layout has to be made in both.
 */
#include "replay/ghost_track.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/tick_length.h"
#include "replay/replay_format.h"

namespace {
// ghostParse compares this text exactly, so changing it makes ghosts already on disk unreadable.
constexpr const char* kMagic = "polar ghost 1; replay ";
constexpr int kTenthsPerSecond = 10;
constexpr int kSecondsPerMinute = 60;
// Far beyond the level in any direction: a position outside is damage.
constexpr int kMostCoordinate = 100000;
constexpr size_t kMostFed = 16;

// Reads from *at and leaves it on the first character after the number. A lone "-" fails for want
// of digits. The limit is checked after each digit, so a long row of them is refused early; it
// bounds steps and coordinates as well as ticks.
bool readInt(const std::string& text, size_t* at, int* value) {
    const size_t start = *at;
    bool negative = false;
    if (*at < text.size() && text[*at] == '-') {
        negative = true;
        ++*at;
    }
    long number = 0;
    const size_t digits = *at;
    while (*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at])) != 0) {
        number = number * 10 + (text[*at] - '0');
        if (number > kReplayMostTicks) {
            return false;
        }
        ++*at;
    }
    *value = static_cast<int>(negative ? -number : number);
    return *at > digits && *at > start;
}

// The pair must reach the end of the word, so "3,-2" passes and "3,-2x" does not.
bool readPair(const std::string& word, size_t at, int* a, int* b) {
    return readInt(word, &at, a) && at < word.size() && word[at++] == ',' &&
           readInt(word, &at, b) && at == word.size();
}
}  // namespace

// Positions (5,1), (7,1), (9,1), (9,1) are written as "5,1 2*2,0 0,0": the start, two steps of 2,0
// and one of 0,0. The y list must be as long as the x list.
std::string ghostFormat(const GhostTrack& track, const std::string& replayHash) {
    std::string text = kMagic + replayHash + "; ticks " + std::to_string(track.x.size()) + "; fed";
    for (int tick : track.fedTicks) {
        text += " " + std::to_string(tick);
    }
    text += "\n";
    // A track without positions is just its header, which ghostParse accepts with 0 ticks.
    if (track.x.empty()) {
        return text;
    }
    text += std::to_string(track.x[0]) + "," + std::to_string(track.y[0]);
    size_t i = 1;
    while (i < track.x.size()) {
        const int dx = track.x[i] - track.x[i - 1];
        const int dy = track.y[i] - track.y[i - 1];
        size_t run = 1;
        // Compares steps, not positions, so steady walking folds up as well as standing still
        // does.
        while (i + run < track.x.size() && track.x[i + run] - track.x[i + run - 1] == dx &&
               track.y[i + run] - track.y[i + run - 1] == dy) {
            ++run;
        }
        text += " ";
        if (run > 1) {
            text += std::to_string(run) + "*";
        }
        text += std::to_string(dx) + "," + std::to_string(dy);
        i += run;
    }
    return text + "\n";
}

// On failure *track may hold the part read so far, so the caller must clear it or leave it unused.
bool ghostParse(const std::string& text, const std::string& replayHash, GhostTrack* track,
                std::string* why) {
    *track = GhostTrack{};
    const size_t headerEnd = text.find('\n');
    const std::string header = text.substr(0, headerEnd);
    const std::string expected = kMagic + replayHash + "; ticks ";
    // rfind from position 0 tests only the start of the header. A ghost of another replay fails
    // here, since its hash differs.
    if (headerEnd == std::string::npos || header.rfind(expected, 0) != 0) {
        *why = "it is not the ghost of the best run";
        return false;
    }
    size_t at = expected.size();
    int ticks = 0;
    if (!readInt(header, &at, &ticks) || ticks < 0 || header.compare(at, 5, "; fed") != 0) {
        *why = "its header is damaged";
        return false;
    }
    at += 5;
    while (at < header.size()) {
        int tick = 0;
        if (header[at++] != ' ' || !readInt(header, &at, &tick) || tick < 0 ||
            track->fedTicks.size() >= kMostFed) {
            *why = "its header is damaged";
            return false;
        }
        track->fedTicks.push_back(tick);
    }
    std::istringstream words(text.substr(headerEnd + 1));
    std::string word;
    while (words >> word) {
        int count = 1;
        size_t star = word.find('*');
        size_t from = 0;
        // The count must fill everything before the star and be at least 1, so "0*1,0" and
        // "2x*1,0" are refused.
        if (star != std::string::npos) {
            if (!readInt(word, &from, &count) || from != star || count < 1) {
                *why = "it is damaged";
                return false;
            }
            from = star + 1;
        }
        int a = 0;
        int b = 0;
        // The count is checked against the declared ticks before the loop, so a huge one cannot
        // grow the track beyond them.
        if (!readPair(word, from, &a, &b) ||
            track->x.size() + static_cast<size_t>(count) > static_cast<size_t>(ticks)) {
            *why = "it is damaged";
            return false;
        }
        // The first word is a place and the later ones are steps from the last place: "5,1 2*2,0"
        // gives x 5, 7, 9. A count on the first word is refused. Checking the bounds at each tick
        // also keeps the running sums far from overflow.
        for (int i = 0; i < count; ++i) {
            const bool first = track->x.empty();
            const int x = first ? a : track->x.back() + a;
            const int y = first ? b : track->y.back() + b;
            if (std::abs(x) > kMostCoordinate || std::abs(y) > kMostCoordinate ||
                (first && star != std::string::npos)) {
                *why = "it is damaged";
                return false;
            }
            track->x.push_back(x);
            track->y.push_back(y);
        }
    }
    // Too many positions were refused above, so a mismatch here means that some are missing.
    if (track->x.size() != static_cast<size_t>(ticks)) {
        *why = "it is truncated";
        return false;
    }
    return true;
}

// The sign comes from the ticks before rounding, so a lead too small to show still begins with
// '-', which drawGhost reads. A magnitude of 754 tenths is 75 seconds and 4 tenths, written
// "1:15.4" after the sign.
std::string ghostSplitText(int liveTicks, int ghostTicks) {
    const int difference = liveTicks - ghostTicks;
    const int magnitude = difference < 0 ? -difference : difference;
    // Rounded to the nearest tenth, as a runner reads a split.
    const int tenths = static_cast<int>(std::lround(magnitude * kTickSeconds * kTenthsPerSecond));
    const int seconds = tenths / kTenthsPerSecond;
    char text[32];
    std::snprintf(text, sizeof text, "%c%d:%02d.%d", difference < 0 ? '-' : '+',
                  seconds / kSecondsPerMinute, seconds % kSecondsPerMinute,
                  tenths % kTenthsPerSecond);
    return text;
}
