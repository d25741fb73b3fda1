// What each key costs the player: for every character a word asked for
// (case folded, as matching is), the keys that typed it, the wrong keys
// pressed while it was asked for, and the time it took after the previous
// accepted key of the same word. Counted per game, summed over all games in
// "keys.tsv" beside the results file, and ranked to name the weakest keys.
// The file follows the results file's rules: a header, damaged lines skipped
// with one warning, a file that is not ours left alone, a folder that cannot
// be written one warning and play on. It is written whole beside the old one
// and renamed over it, so a write cut short never loses the totals, and read
// again under its lock when it is, so two games at once both count.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr const char* kKeysFileName = "keys.tsv";
// The first line of every keys file; a file starting otherwise is not ours.
constexpr const char* kKeysHeader = "character\tright\twrong\ttimed\tmilliseconds";
// The card names only keys tried this often in its game, at most this many.
constexpr int kCardMinTries = 3;
constexpr int kCardWeakKeyCount = 3;
// Over all games: the practice mode's keys and the progress screen's list.
constexpr int kHistoryMinTries = 20;
constexpr int kPracticeKeys = 3;
constexpr int kProgressWeakKeys = 10;

// The largest count the file holds: eighteen digits, what the reader takes.
// Sums stop here rather than grow past what would be read back.
constexpr int64_t kMaxKeyCount = 999999999999999999;

struct KeyCount {
    int64_t right = 0;         // accepted keys that typed the character
    int64_t wrong = 0;         // wrong keys pressed while it was asked for
    int64_t timed = 0;         // accepted keys that had a previous key in the word
    int64_t milliseconds = 0;  // summed time from that previous key
};

// Character (a case-folded code point) -> its counts.
using KeyTable = std::map<int, KeyCount>;

// The running game's counts; KeyStats_Reset starts them over for a new game.
extern KeyTable gameKeys;
void KeyStats_Reset();
// The rules call these as each key is judged. frame is the game's frame
// counter: time is counted in frames, as the words move, so that a busy
// machine's slow frames do not make the player look slow.
void KeyStats_Right(int character, bool firstOfWord, int64_t frame);
void KeyStats_Wrong(int character);

int64_t KeyStats_Tries(const KeyCount& count);
// Misses over tries, 0 to 1.
double KeyStats_MissShare(const KeyCount& count);
// Misses over tries as a whole percent, rounded; 0 without tries.
int KeyStats_MissPercent(const KeyCount& count);
// Mean time in milliseconds between the previous key and this one; 0 untimed.
int64_t KeyStats_MeanMilliseconds(const KeyCount& count);
// Adds one table's counts into another, each sum stopping at kMaxKeyCount.
void KeyStats_Add(KeyTable* into, const KeyTable& from);

struct RankedKey {
    int character;
    KeyCount count;
};
// Keys tried at least minTries times, weakest first: the larger share of
// misses, then the slower mean time, then the more tries; at most limit.
// missedOnly leaves out keys never missed.
std::vector<RankedKey> KeyStats_Weakest(const KeyTable& table, int minTries, int limit,
                                        bool missedOnly);

// The totals of all games and what became of their file.
struct KeysBook {
    std::string path;
    bool writable = true;  // false: the totals are kept for this run only
    int damaged = 0;
    KeyTable totals;
    std::vector<std::string> warnings;  // for the console; the caller takes them
};

// "U+0071" for q: the file names characters by code point, so that a space
// or any script reads back as it was.
std::string KeyStats_FormatCharacter(int character);
// One line of the file; false when it is damaged.
bool KeyStats_ParseLine(const std::string& line, int* character, KeyCount* count);
// Reads the file at path (missing is empty totals) and checks that it, or its
// folder, can be written.
KeysBook KeyStats_Load(const std::string& path);
// Adds a recorded game's counts to the file's totals as they are when it is
// written (another game may have added its own since the load), under the
// file's lock, and writes it anew; the book's totals become the file's.
// False, with one warning the first time, when it cannot be written.
bool KeyStats_Record(KeysBook* book, const KeyTable& game);
