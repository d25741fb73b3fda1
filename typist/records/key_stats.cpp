#include "records/key_stats.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "records/storage.h"

namespace {
constexpr int kFramesPerSecond = 60;
constexpr int64_t kMillisecondsPerSecond = 1000;
constexpr int kKeysColumns = 5;
constexpr int kMaxCodepoint = 0x10FFFF;
constexpr int kSurrogateFirst = 0xD800;
constexpr int kSurrogateLast = 0xDFFF;
constexpr int kLastC0 = 0x1F;
constexpr int kDelete = 0x7F;
constexpr int kLastC1 = 0x9F;
constexpr int kHexBase = 16;
constexpr int kDecimal = 10;
// Eighteen digits always fit an int64_t.
constexpr size_t kMaxCountDigits = 18;
constexpr int kPercent = 100;
// Shares are compared as cross products of counts up to kMaxKeyCount, and
// a percent is a count times 100: both need more than 64 bits.
__extension__ typedef unsigned __int128 Wide;
// Six digits reach at most 0xFFFFFF, which fits an int; values past Unicode's end are left for
// Typeable to refuse.
constexpr size_t kMaxHexDigits = 6;
constexpr int kCharacterTextSize = 16;

// The previous accepted key's frame in this game.
int64_t previousFrame = 0;

// Characters a word can ask for: no control character, within Unicode.
bool Typeable(int character) {
    // The first test also refuses zero and negative numbers, while space (0x20) passes.
    return character > kLastC0 && character != kDelete &&
           !(character > kDelete && character <= kLastC1) &&
           !(character >= kSurrogateFirst && character <= kSurrogateLast) &&
           character <= kMaxCodepoint;
}

// Takes digits only, so a sign or a blank fails the field. The output is written only on success.
bool ParseCount(const std::string& text, int64_t* value) {
    if (text.empty() || text.size() > kMaxCountDigits) {
        return false;
    }
    int64_t number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        number = number * kDecimal + (c - '0');
    }
    *value = number;
    return true;
}

// Turns "U+0071" into 113. Hex letters must be capitals, as KeyStats_FormatCharacter writes them.
// Short forms such as "U+71" give the same number, so duplicates have to be looked for by number
// and not by text.
bool ParseCharacter(const std::string& text, int* character) {
    if (text.size() < 3 || text.size() > 2 + kMaxHexDigits || text.compare(0, 2, "U+") != 0) {
        return false;
    }
    int value = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'A' && c <= 'F') {
            digit = c - 'A' + kDecimal;
        } else {
            return false;
        }
        value = value * kHexBase + digit;
    }
    if (!Typeable(value)) {
        return false;
    }
    *character = value;
    return true;
}

// "saves/keys.tsv" gives "saves", a bare "keys.tsv" gives ".", and "/keys.tsv" gives "/" rather
// than an empty name.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

void Unwritable(KeysBook* book, const std::string& why) {
    // The flag doubles as the mark that a warning was already given, so repeated failures add no
    // second one.
    if (!book->writable) {
        return;
    }
    book->writable = false;
    book->warnings.push_back("TYPIST: cannot write \"" + book->path + "\" (" + why +
                             "), playing on without recording key statistics");
}

int64_t SaturatingSum(int64_t a, int64_t b) {
    return a > kMaxKeyCount - b ? kMaxKeyCount : a + b;
}

void ReadText(const std::string& text, KeysBook* book) {
    size_t lineEnd = text.find('\n');
    // Without a line feed lineEnd is npos: the header is then the whole text, and the loop below
    // never runs.
    std::string header = text.substr(0, lineEnd);
    if (!header.empty() && header.back() == '\r') {
        header.pop_back();
    }
    if (header != kKeysHeader) {
        book->writable = false;
        book->warnings.push_back("TYPIST: \"" + book->path +
                                 "\" is not a typist keys file; it is left alone and key "
                                 "statistics are not recorded");
        return;
    }
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 1;
        lineEnd = text.find('\n', start);
        if (lineEnd == std::string::npos) {
            // A last line without its line feed was cut short.
            if (start < text.size()) {
                book->damaged += 1;
            }
            break;
        }
        std::string line = text.substr(start, lineEnd - start);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        int character = 0;
        KeyCount count;
        // A character twice is as damaged as a broken line: neither is what
        // the game wrote.
        if (KeyStats_ParseLine(line, &character, &count) && book->totals.count(character) == 0) {
            book->totals[character] = count;
        } else {
            // A skipped line never enters the totals, so the next successful save writes the file
            // without it.
            book->damaged += 1;
        }
    }
    if (book->damaged > 0) {
        book->warnings.push_back("TYPIST: \"" + book->path + "\": skipped " +
                                 std::to_string(book->damaged) + " damaged line" +
                                 (book->damaged == 1 ? "" : "s"));
    }
}

std::string FormatTable(const KeyTable& table) {
    std::string text = std::string(kKeysHeader) + "\n";
    // Room for the longest row: 10 characters of code point, four numbers of up to 20, four tabs,
    // the line feed and the terminator make 96.
    char line[128];
    for (const auto& entry : table) {
        const KeyCount& count = entry.second;
        std::snprintf(line, sizeof line, "%s\t%" PRId64 "\t%" PRId64 "\t%" PRId64 "\t%" PRId64 "\n",
                      KeyStats_FormatCharacter(entry.first).c_str(), count.right, count.wrong,
                      count.timed, count.milliseconds);
        text += line;
    }
    return text;
}
}  // namespace

KeyTable gameKeys;

void KeyStats_Reset() {
    gameKeys.clear();
    previousFrame = 0;
}

void KeyStats_Right(int character, bool firstOfWord, int64_t frame) {
    KeyCount& count = gameKeys[character];
    count.right += 1;
    // The first key of a word waits for the word to be read, not for the
    // fingers: it says nothing about this key.
    if (!firstOfWord && frame >= previousFrame) {
        count.timed += 1;
        // Multiplied before dividing to keep the fraction of a frame's time: 12 frames give 12000
        // / 60 = 200 ms, where 12 times a truncated 16 would give 192.
        count.milliseconds += (frame - previousFrame) * kMillisecondsPerSecond / kFramesPerSecond;
    }
    // Set for a word's first key too, since the second key is timed from it.
    previousFrame = frame;
}

void KeyStats_Wrong(int character) {
    // previousFrame stays put, so time lost on wrong keys counts towards the right key that
    // follows.
    gameKeys[character].wrong += 1;
}

int64_t KeyStats_Tries(const KeyCount& count) {
    return count.right + count.wrong;
}

double KeyStats_MissShare(const KeyCount& count) {
    const int64_t tries = KeyStats_Tries(count);
    return tries > 0 ? static_cast<double>(count.wrong) / static_cast<double>(tries) : 0.0;
}

int KeyStats_MissPercent(const KeyCount& count) {
    const int64_t tries = KeyStats_Tries(count);
    if (tries <= 0) {
        return 0;
    }
    const Wide rounded =
        (static_cast<Wide>(count.wrong) * kPercent + static_cast<Wide>(tries) / 2) /
        static_cast<Wide>(tries);
    return static_cast<int>(rounded);
}

int64_t KeyStats_MeanMilliseconds(const KeyCount& count) {
    return count.timed > 0 ? count.milliseconds / count.timed : 0;
}

void KeyStats_Add(KeyTable* into, const KeyTable& from) {
    for (const auto& entry : from) {
        KeyCount& sum = (*into)[entry.first];
        sum.right = SaturatingSum(sum.right, entry.second.right);
        sum.wrong = SaturatingSum(sum.wrong, entry.second.wrong);
        // Timed keys are right keys: a right count that stopped short must
        // not fall below them, or the line would read back as damaged.
        sum.timed = std::min(SaturatingSum(sum.timed, entry.second.timed), sum.right);
        sum.milliseconds = SaturatingSum(sum.milliseconds, entry.second.milliseconds);
    }
}

std::vector<RankedKey> KeyStats_Weakest(const KeyTable& table, int minTries, int limit,
                                        bool missedOnly) {
    std::vector<RankedKey> ranked;
    for (const auto& entry : table) {
        if (KeyStats_Tries(entry.second) < minTries || (missedOnly && entry.second.wrong == 0)) {
            continue;
        }
        ranked.push_back({entry.first, entry.second});
    }
    // Shares compared as cross products: exact, so equal shares tie.
    std::sort(ranked.begin(), ranked.end(), [](const RankedKey& a, const RankedKey& b) {
        const Wide left =
            static_cast<Wide>(a.count.wrong) * static_cast<Wide>(KeyStats_Tries(b.count));
        const Wide right =
            static_cast<Wide>(b.count.wrong) * static_cast<Wide>(KeyStats_Tries(a.count));
        if (left != right) {
            return left > right;
        }
        const int64_t meanA = KeyStats_MeanMilliseconds(a.count);
        const int64_t meanB = KeyStats_MeanMilliseconds(b.count);
        if (meanA != meanB) {
            return meanA > meanB;
        }
        if (KeyStats_Tries(a.count) != KeyStats_Tries(b.count)) {
            return KeyStats_Tries(a.count) > KeyStats_Tries(b.count);
        }
        return a.character < b.character;
    });
    if (limit >= 0 && ranked.size() > static_cast<size_t>(limit)) {
        ranked.resize(static_cast<size_t>(limit));
    }
    return ranked;
}

std::string KeyStats_FormatCharacter(int character) {
    char text[kCharacterTextSize];
    // Four digits is the minimum width; larger code points take more, as in U+1F600.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
    return text;
}

bool KeyStats_ParseLine(const std::string& line, int* character, KeyCount* count) {
    std::string fields[kKeysColumns];
    int column = 0;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find('\t', start);
        // Checked before storing, so a sixth field, even an empty one after a trailing tab,
        // refuses the line instead of running past the array.
        if (column == kKeysColumns) {
            return false;
        }
        fields[column++] = line.substr(start, tab == std::string::npos ? tab : tab - start);
        if (tab == std::string::npos) {
            break;
        }
        start = tab + 1;
    }
    KeyCount parsed;
    int parsedCharacter = 0;
    if (column != kKeysColumns || !ParseCharacter(fields[0], &parsedCharacter) ||
        !ParseCount(fields[1], &parsed.right) || !ParseCount(fields[2], &parsed.wrong) ||
        !ParseCount(fields[3], &parsed.timed) || !ParseCount(fields[4], &parsed.milliseconds)) {
        return false;
    }
    // Only an accepted key can be timed.
    if (parsed.timed > parsed.right) {
        return false;
    }
    *character = parsedCharacter;
    *count = parsed;
    return true;
}

KeysBook KeyStats_Load(const std::string& path) {
    KeysBook book;
    book.path = path;
    // A player's link in the file's place is written through: its file's
    // folder is the one that must take the new file.
    std::string target;
    std::string why;
    if (!File_WriteTarget(path, &target, &why)) {
        // Read, as any file is, but never written through.
        Unwritable(&book, why);
        target = path;
    }
    const FileBytes file(path);
    if (file.outcome != FileOutcome::kRead) {
        why = file.error;
        if (file.outcome == FileOutcome::kFailed ||
            !File_FolderTakesFiles(FolderOf(target), &why)) {
            Unwritable(&book, why);
        }
        return book;
    }
    if (file.size > 0) {
        ReadText(std::string(file.data, file.size), &book);
    }
    // Put in the file's place, so the folder must take a new file.
    if (book.writable && !File_FolderTakesFiles(FolderOf(target), &why)) {
        Unwritable(&book, why);
    }
    return book;
}

bool KeyStats_Record(KeysBook* book, const KeyTable& game) {
    if (!book->writable) {
        KeyStats_Add(&book->totals, game);
        return false;
    }
    // Another game may have written the file since it was read: its totals
    // now, not the ones loaded at start-up, are what this game adds to.
    KeysBook now;
    now.path = book->path;
    std::string why;
    const bool saved = File_UpdateLocked(
        book->path,
        [&](const std::string& current, std::string* text) {
            // A missing or empty file starts from nothing: the player may
            // have removed it to start over.
            if (!current.empty()) {
                ReadText(current, &now);
            }
            if (!now.writable) {
                return false;
            }
            KeyStats_Add(&now.totals, game);
            *text = FormatTable(now.totals);
            return true;
        },
        &why);
    if (saved) {
        book->totals = now.totals;
    } else {
        KeyStats_Add(&book->totals, game);
        // A file that is not ours any more has said so in its own warning.
        if (!now.warnings.empty() && !now.writable) {
            book->writable = false;
            book->warnings.push_back(now.warnings.front());
        } else {
            Unwritable(book, why.empty() ? "the write failed" : why);
        }
    }
    Storage_Flush();
    return saved;
}
