/*
 * Turns a run into its text and back. Writing joins a header line, the events as gaps between
 * ticks, and an end line whose checksum is taken over the events and the end tick. Reading goes in
 * another order: the header first, then the end line and its checksum, and the events last, so
 * that damaged event text is mostly caught before it is decoded. The key table and the header's
 * field names are shared knowledge of both directions and must change together.
 */
#include "replay/replay_format.h"

#include <allegro5/keycodes.h>

#include <cctype>
#include <cstdio>
#include <sstream>

namespace {
constexpr const char* kMagic = "polar replay ";
constexpr const char* kEndWord = "end ";
constexpr int kEventsPerLine = 16;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
constexpr size_t kHashDigits = 16;
// A seed is a 32-bit number; an outcome, a version or a level name is short.
constexpr size_t kMostFieldLength = 64;

// Santa's keys and their letters. Columns: key code, letter of a press.
struct KeyLetter {
    int key;
    char letter;
};
// Both directions use this table. P and S cannot be given to a key, as parseEvents takes them for
// a pause and a snow switch before it looks here.
constexpr KeyLetter kKeyLetters[] = {
    {ALLEGRO_KEY_LEFT, 'L'}, {ALLEGRO_KEY_RIGHT, 'R'}, {ALLEGRO_KEY_UP, 'U'},
    {ALLEGRO_KEY_DOWN, 'D'}, {ALLEGRO_KEY_SPACE, 'F'},
};

int keyOfLetter(char upper) {
    for (const KeyLetter& row : kKeyLetters) {
        if (row.letter == upper) {
            return row.key;
        }
    }
    // No Allegro key has code 0, so it can stand for a letter that is no key.
    return 0;
}

// The field names and their order must match the names list in parseHeader. Values are written as
// they are, without escaping, so one that holds a semicolon could not be read back.
std::string headerLine(const Replay& replay) {
    return std::string(kMagic) + std::to_string(kReplayFormatVersion) + "; version " +
           replay.version + "; level " + replay.level + "; data " + replay.levelData + "; seed " +
           std::to_string(replay.seed) + "; outcome " + replay.outcome + "; ticks " +
           std::to_string(replay.ticks);
}

// The gap comes first, then the letter: a release of Right 35 ticks after the last event is "35r",
// and a pause of 118 ticks after a gap of 3 is "3P118".
std::string eventText(const ReplayEvent& event, int gap) {
    std::string text = std::to_string(gap);
    switch (event.kind) {
        case ReplayEventKind::kPress:
            text += replayKeyLetter(event.key);
            break;
        case ReplayEventKind::kRelease:
            text += static_cast<char>(std::tolower(replayKeyLetter(event.key)));
            break;
        case ReplayEventKind::kPause:
            text += "P" + std::to_string(event.pauseTicks);
            break;
        case ReplayEventKind::kSnow:
            text += "S";
            break;
    }
    return text;
}

// A whole number from 0 to most, all digits; false otherwise.
bool readCount(const std::string& text, size_t* at, long long most, long long* value) {
    const size_t start = *at;
    long long number = 0;
    while (*at < text.size() && std::isdigit(static_cast<unsigned char>(text[*at])) != 0) {
        number = number * 10 + (text[*at] - '0');
        // Tested at each digit, so the number is at most the limit before it is multiplied by ten
        // and cannot overflow a long long, however many digits follow.
        if (number > most) {
            return false;
        }
        ++*at;
    }
    *value = number;
    // False when there was no digit at all. Otherwise *at is left on the first character after the
    // number: in "240R" it moves from 0 to 3, the letter.
    return *at > start;
}

// Also refuses anything after the digits, so "42x" is no count although readCount alone would take
// its 42.
bool wholeCount(const std::string& text, long long most, long long* value) {
    size_t at = 0;
    return readCount(text, &at, most, value) && at == text.size();
}

bool plainField(const std::string& value) {
    if (value.empty() || value.size() > kMostFieldLength) {
        return false;
    }
    for (char c : value) {
        // The cast matters: isprint is undefined for a negative char, which a byte above 127 can
        // be. A semicolon is refused because it parts the header's fields.
        if (std::isprint(static_cast<unsigned char>(c)) == 0 || c == ';') {
            return false;
        }
    }
    return true;
}

bool parseHeader(const std::string& line, Replay* replay, std::string* why) {
    if (line.rfind(kMagic, 0) != 0) {
        *why = "it is not a polar replay (its first line does not begin \"polar replay\")";
        return false;
    }
    // The fields in their order, "; " between them.
    const char* const names[] = {"", "version ", "level ", "data ", "seed ", "outcome ", "ticks "};
    std::vector<std::string> values;
    size_t from = std::char_traits<char>::length(kMagic);
    for (const char* name : names) {
        if (line.compare(from, std::char_traits<char>::length(name), name) != 0) {
            *why = "its header is damaged";
            return false;
        }
        from += std::char_traits<char>::length(name);
        // Each value runs to the next "; " or to the line's end. After the last field a missing
        // semicolon leaves from at the line's end, where a further name cannot match, so a header
        // cut short fails on the next turn.
        const size_t semicolon = line.find("; ", from);
        const size_t to = semicolon == std::string::npos ? line.size() : semicolon;
        values.push_back(line.substr(from, to - from));
        from = semicolon == std::string::npos ? line.size() : semicolon + 2;
    }
    // Text left over after the seventh field, such as an eighth one, is damage too.
    if (from != line.size() || values.size() != 7) {
        *why = "its header is damaged";
        return false;
    }
    long long format = 0;
    // Judged before the other values, so a run in another format is reported as that and not as
    // damaged.
    if (!wholeCount(values[0], 1000, &format) || format != kReplayFormatVersion) {
        *why = "it is written in replay format " + values[0] + ", which this polar cannot read";
        return false;
    }
    long long seed = 0;
    long long ticks = 0;
    if (!plainField(values[1]) || !plainField(values[2]) || values[3].size() != kHashDigits ||
        !plainField(values[3]) || !wholeCount(values[4], UINT32_MAX, &seed) ||
        !plainField(values[5]) || !wholeCount(values[6], kReplayMostTicks, &ticks)) {
        *why = "its header is damaged";
        return false;
    }
    // Nothing is stored until all the fields have passed.
    replay->version = values[1];
    replay->level = values[2];
    replay->levelData = values[3];
    replay->seed = static_cast<uint32_t>(seed);
    replay->outcome = values[5];
    replay->ticks = static_cast<int>(ticks);
    return true;
}

bool parseEvents(const std::string& body, Replay* replay, std::string* why) {
    std::istringstream words(body);
    std::string word;
    long long tick = 0;
    size_t count = 0;
    while (words >> word) {
        ++count;
        const std::string where = "event " + std::to_string(count);
        if (replay->events.size() >= kReplayMostEvents) {
            *why = "it holds more events than any run can";
            return false;
        }
        size_t at = 0;
        long long gap = 0;
        if (!readCount(word, &at, kReplayMostTicks, &gap) || at >= word.size()) {
            *why = "it is damaged at " + where + " (\"" + word.substr(0, kMostFieldLength) + "\")";
            return false;
        }
        // Gaps add up to the tick: "240R 35r" is a press at 240 and a release at 275. Both the gap
        // and the sum are held to kReplayMostTicks, so the cast to int below loses nothing.
        tick += gap;
        if (tick > kReplayMostTicks) {
            *why = "it runs past the longest run it can hold, at " + where;
            return false;
        }
        ReplayEvent event;
        event.tick = static_cast<int>(tick);
        const char letter = word[at++];
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        // Right for the events of a single letter; a pause works it out again after its number.
        bool good = at == word.size();
        if (letter == 'P') {
            long long pause = 0;
            good = readCount(word, &at, kReplayMostTicks, &pause) && at == word.size();
            event.kind = ReplayEventKind::kPause;
            event.pauseTicks = static_cast<int>(pause);
        } else if (letter == 'S') {
            event.kind = ReplayEventKind::kSnow;
        } else if (keyOfLetter(upper) != 0) {
            // Case alone tells a press from a release: 'R' equals its upper case and is a press,
            // 'r' does not and is a release.
            event.kind = letter == upper ? ReplayEventKind::kPress : ReplayEventKind::kRelease;
            event.key = keyOfLetter(upper);
        } else {
            good = false;
        }
        if (!good) {
            *why = "it is damaged at " + where + " (\"" + word.substr(0, kMostFieldLength) + "\")";
            return false;
        }
        replay->events.push_back(event);
    }
    return true;
}
}  // namespace

char replayKeyLetter(int key) {
    for (const KeyLetter& row : kKeyLetters) {
        if (row.key == key) {
            return row.letter;
        }
    }
    return 0;
}

std::string replayHash(const void* bytes, size_t size) {
    uint64_t hash = kFnvOffset;
    const auto* byte = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        // FNV-1a mixes the byte in before it multiplies; the other order gives other hashes, and
        // files already written would no longer match. The product is meant to wrap at 64 bits.
        hash ^= byte[i];
        hash *= kFnvPrime;
    }
    char text[kHashDigits + 1];
    // Padded with zeros to a fixed width, since parseHeader takes a data hash of exactly 16
    // characters.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string replayFormat(const Replay& replay) {
    // The checksum covers the run, not the header: a header edited by hand
    // is played and found out by what the run really did.
    const std::string header = headerLine(replay) + "\n";
    std::string text;
    int previous = 0;
    int onLine = 0;
    for (const ReplayEvent& event : replay.events) {
        // Events must be in the order of their ticks: a negative gap would be written with a minus
        // sign, which readCount refuses.
        text += eventText(event, event.tick - previous);
        previous = event.tick;
        text += ++onLine == kEventsPerLine ? "\n" : " ";
        onLine %= kEventsPerLine;
    }
    // A line that is not full ends in a space, which becomes its line break; a full line already
    // has one.
    if (onLine != 0) {
        text.back() = '\n';
    }
    text += kEndWord + std::to_string(replay.endTick) + " ";
    // The hash covers the text up to and including the space after the end tick; replayParse must
    // cut at the same place.
    return header + text + replayHash(text.data(), text.size()) + "\n";
}

// On failure *replay may already hold the header and some of the events, so it is to be used only
// after true.
bool replayParse(const std::string& text, Replay* replay, std::string* why) {
    *replay = Replay{};
    const size_t headerEnd = text.find('\n');
    if (headerEnd == std::string::npos) {
        *why = text.rfind(kMagic, 0) == 0 ? "it is truncated: it ends inside its header"
                                          : "it is not a polar replay";
        return false;
    }
    if (!parseHeader(text.substr(0, headerEnd), replay, why)) {
        return false;
    }
    // The end line is the last line; without it the file was cut short.
    size_t last = text.size();
    if (last > 0 && text[last - 1] == '\n') {
        --last;
    }
    // For a file of nothing but a header line this finds no earlier line break, and npos + 1 wraps
    // to 0; the test below then reports the missing end line.
    const size_t lineStart = text.rfind('\n', last == 0 ? 0 : last - 1) + 1;
    if (lineStart <= headerEnd || text.compare(lineStart, 4, kEndWord) != 0 ||
        last == text.size()) {
        *why = "it is truncated: its end line is missing";
        return false;
    }
    const std::string endLine = text.substr(lineStart, last - lineStart);
    const size_t space = endLine.find(' ', 4);
    long long endTick = 0;
    if (space == std::string::npos ||
        !wholeCount(endLine.substr(4, space - 4), kReplayMostTicks, &endTick)) {
        *why = "it is damaged: its end line is unreadable";
        return false;
    }
    // Just past the space after the end tick, where the checksum begins.
    const size_t checked = lineStart + space + 1;
    if (endLine.substr(space + 1) !=
        replayHash(text.data() + headerEnd + 1, checked - headerEnd - 1)) {
        *why = "it is damaged: its checksum does not match its contents";
        return false;
    }
    replay->endTick = static_cast<int>(endTick);
    if (!parseEvents(text.substr(headerEnd + 1, lineStart - headerEnd - 1), replay, why)) {
        return false;
    }
    // Ticks never go back, as gaps cannot be negative, so looking at the last event is enough.
    if (!replay->events.empty() && replay->events.back().tick > replay->endTick) {
        *why = "it is damaged: an event comes after its end";
        return false;
    }
    return true;
}
