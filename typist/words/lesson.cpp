/*
 * Ranks the letters of a word list by frequency and keeps track of which of them a player has
 * open. Lesson_Start joins the ranking with remembered letters into a LessonState; the later calls
 * change that state in place, judging letters by the key counts passed to them. Letters travel as
 * case-folded code points, which leaves 0 free to mean no letter or no chosen focus. The open
 * letters keep the ranking's order, so the last element is the one closed first and focused by
 * default. The ranking is cached for one list at a time.
 */
#include "words/lesson.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "records/tally.h"
#include "words/case_fold.h"
#include "words/unicode.h"
#include "words/utf8.h"

namespace {
constexpr int kAsciiCount = 128;
constexpr double kMillisecondsPerMinute = 60000.0;

// ASCII letters folded once: the lists are mostly ASCII, and a long list is
// read letter by letter before a lesson's first pool.
struct AsciiFold {
    int folded[kAsciiCount] = {0};  // 0: not a letter
    AsciiFold() {
        for (int c = 0; c < kAsciiCount; ++c) {
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
            folded[c] = letter ? CaseFold_Simple(c) : 0;
        }
    }
};

// Built on the first call, so folding runs once and not before it is needed.
const AsciiFold& Ascii() {
    static const AsciiFold table;
    return table;
}

struct OrderCache {
    LessonListKey list;
    std::vector<int> order;
};
OrderCache orderCache;

// A linear search is enough here: open holds at most one alphabet's letters.
bool IsOpen(const LessonState& lesson, int letter) {
    return std::find(lesson.open.begin(), lesson.open.end(), letter) != lesson.open.end();
}

int Rank(const std::vector<int>& order, int letter) {
    const auto at = std::find(order.begin(), order.end(), letter);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}
}  // namespace

// Copies the text of the first and last word, not just their pointers, so the key can still be
// compared after the list is freed. A null list gives the default key, which Lesson_SameList
// matches to nothing.
LessonListKey Lesson_ListKey(const Dictionary* dt) {
    LessonListKey key;
    key.dict = dt;
    if (dt != nullptr) {
        key.words = dt->words;
        key.count = dt->count;
        if (dt->count > 0) {
            key.first = dt->words[0];
            key.last = dt->words[dt->count - 1];
        }
    }
    return key;
}

bool Lesson_SameList(const LessonListKey& key, const Dictionary* dt) {
    // The cheap checks come first; the words are read only once the counts agree, so indexing with
    // key.count's equal is in range.
    if (dt == nullptr || key.dict != dt || key.words != dt->words || key.count != dt->count) {
        return false;
    }
    return dt->count == 0 || (key.first == dt->words[0] && key.last == dt->words[dt->count - 1]);
}

// On false, *letters may hold the part read before the offending character, so callers use it only
// on true. A line feed or carriage return ends the word, and a word with nothing before it is
// false as well.
bool Lesson_WordLetters(const char* word, std::vector<int>* letters) {
    letters->clear();
    const AsciiFold& ascii = Ascii();
    const int size = static_cast<int>(std::strlen(word));
    for (int at = 0; at < size;) {
        const auto byte = static_cast<unsigned char>(word[at]);
        if (byte == '\n' || byte == '\r') {
            break;
        }
        if (byte < kAsciiCount) {
            if (ascii.folded[byte] == 0) {
                return false;
            }
            letters->push_back(ascii.folded[byte]);
            at += 1;
            continue;
        }
        int codepoint = 0;
        const int bytes = Utf8_Decode(word + at, size - at, &codepoint);
        // Zero bytes means nothing could be decoded; leaving here also keeps the loop from
        // standing still.
        if (bytes == 0 || !Unicode_IsLetter(codepoint)) {
            return false;
        }
        letters->push_back(CaseFold_Simple(codepoint));
        at += bytes;
    }
    return !letters->empty();
}

std::vector<int> Lesson_LetterOrder(const Dictionary* dt) {
    if (dt == nullptr) {
        return {};
    }
    if (Lesson_SameList(orderCache.list, dt)) {
        return orderCache.order;
    }
    // ASCII letters counted in place: most of a long list's letters are.
    long long ascii[kAsciiCount] = {0};
    std::unordered_map<int, long long> counts;
    std::vector<int> letters;
    for (int i = 0; i < dt->count; ++i) {
        if (Lesson_WordLetters(dt->words[i], &letters)) {
            for (int letter : letters) {
                // Tested after folding, so counts holds no ASCII key yet and the merge below can
                // assign instead of add.
                if (letter < kAsciiCount) {
                    ascii[letter] += 1;
                } else {
                    counts[letter] += 1;
                }
            }
        }
    }
    for (int c = 0; c < kAsciiCount; ++c) {
        // Letters the list never uses stay out, or they would be offered as the next letter to
        // open.
        if (ascii[c] > 0) {
            counts[c] = ascii[c];
        }
    }
    std::vector<std::pair<int, long long>> ranked(counts.begin(), counts.end());
    // The map's iteration order is unspecified; breaking ties by code point makes equal counts
    // rank the same on each run.
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    std::vector<int> order(ranked.size());
    std::transform(ranked.begin(), ranked.end(), order.begin(),
                   [](const auto& entry) { return entry.first; });
    orderCache.list = Lesson_ListKey(dt);
    orderCache.order = order;
    return order;
}

LessonState Lesson_Start(const std::vector<int>& order, const std::vector<int>& remembered,
                         int focus, int targetWpm) {
    LessonState lesson;
    lesson.order = order;
    // Walking order rather than remembered keeps open sorted, drops letters the list lacks and
    // ignores duplicates. With order E N I A R L T S and S remembered, open becomes E N I A R L S,
    // and T is still the next letter to join.
    for (size_t i = 0; i < order.size(); ++i) {
        const bool starting = static_cast<int>(i) < kLessonStartLetters;
        if (starting ||
            std::find(remembered.begin(), remembered.end(), order[i]) != remembered.end()) {
            lesson.open.push_back(order[i]);
        }
    }
    lesson.focus = IsOpen(lesson, focus) ? focus : 0;
    Lesson_SetTarget(&lesson, targetWpm);
    return lesson;
}

int Lesson_NextLetter(const LessonState& lesson) {
    const auto next = std::find_if(lesson.order.begin(), lesson.order.end(),
                                   [&lesson](int letter) { return !IsOpen(lesson, letter); });
    return next == lesson.order.end() ? 0 : *next;
}

int Lesson_Focus(const LessonState& lesson) {
    if (lesson.focus != 0 && IsOpen(lesson, lesson.focus)) {
        return lesson.focus;
    }
    // With only the starting letters open, none counts as newly joined, so there is no default
    // focus.
    if (static_cast<int>(lesson.open.size()) > kLessonStartLetters) {
        return lesson.open.back();
    }
    return 0;
}

double Lesson_TargetMilliseconds(int targetWpm) {
    return kMillisecondsPerMinute / (static_cast<double>(targetWpm) * kCharsPerWord);
}

bool Lesson_LetterReady(const KeyCount& count, int targetWpm) {
    // The timed check also guards the division below, since right and timed are separate counts.
    if (count.right < kLessonMinRightKeys || count.timed <= 0 || count.milliseconds < 0) {
        return false;
    }
    // In doubles: the summed time of a long history is no worry there.
    const double mean = static_cast<double>(count.milliseconds) / static_cast<double>(count.timed);
    // Strictly under: at 35 words a minute, 40 timed keys in 13,600 ms average 340 ms and pass,
    // while 13,720 ms average 343 ms and fail against 342.9.
    return mean < Lesson_TargetMilliseconds(targetWpm);
}

std::vector<int> Lesson_Lagging(const LessonState& lesson, const KeyTable& keys) {
    std::vector<int> lagging;
    for (int letter : lesson.open) {
        const auto found = keys.find(letter);
        // A letter with no entry in the table has never been counted and so lags.
        if (found == keys.end() || !Lesson_LetterReady(found->second, lesson.targetWpm)) {
            lagging.push_back(letter);
        }
    }
    return lagging;
}

int Lesson_Advance(LessonState* lesson, const KeyTable& keys) {
    // Read before opening, because afterwards Lesson_NextLetter would name the following letter.
    // One call opens one letter at most.
    const int next = Lesson_NextLetter(*lesson);
    if (next == 0 || !Lesson_Lagging(*lesson, keys).empty()) {
        return 0;
    }
    Lesson_OpenNext(lesson);
    return next;
}

bool Lesson_OpenNext(LessonState* lesson) {
    const int next = Lesson_NextLetter(*lesson);
    if (next == 0) {
        return false;
    }
    lesson->open.push_back(next);
    // Kept in the order's order, so that the last open is the newest.
    std::sort(lesson->open.begin(), lesson->open.end(),
              [lesson](int a, int b) { return Rank(lesson->order, a) < Rank(lesson->order, b); });
    return true;
}

bool Lesson_CloseLast(LessonState* lesson) {
    // Also covers lists with fewer letters than the starting number, and keeps back() off an empty
    // vector.
    if (static_cast<int>(lesson->open.size()) <= kLessonStartLetters) {
        return false;
    }
    // Must come before pop_back, while back() is still the letter being closed.
    if (lesson->focus == lesson->open.back()) {
        lesson->focus = 0;
    }
    lesson->open.pop_back();
    return true;
}

void Lesson_CycleFocus(LessonState* lesson) {
    if (lesson->focus == 0) {
        lesson->focus = lesson->open.empty() ? 0 : lesson->open.front();
        return;
    }
    // Past the last open letter the focus returns to 0, so a full cycle has one more stop than
    // there are open letters. A focus that is no longer open also returns to 0.
    const auto at = std::find(lesson->open.begin(), lesson->open.end(), lesson->focus);
    lesson->focus = (at == lesson->open.end() || at + 1 == lesson->open.end()) ? 0 : *(at + 1);
}

void Lesson_SetTarget(LessonState* lesson, int targetWpm) {
    // The lower bound keeps the divisor in Lesson_TargetMilliseconds above zero: a target of 0
    // becomes 10.
    lesson->targetWpm = std::clamp(targetWpm, kLessonMinTargetWpm, kLessonMaxTargetWpm);
}

std::string Lesson_LettersText(const std::vector<int>& letters) {
    std::string text;
    for (int letter : letters) {
        // Zeroed with one byte to spare, so the encoded letter is terminated whatever its length.
        char bytes[kMaxUtf8Bytes + 1] = {0};
        Utf8_Encode(CaseFold_Upper(letter), bytes);
        text += (text.empty() ? "" : " ") + std::string(bytes);
    }
    return text;
}

std::string Lesson_LettersShort(const std::vector<int>& letters, int shown, int first) {
    // When first leaves no room for newest letters, the whole list is shown. Otherwise ten letters
    // with shown 6 and first 2 give the first two and the last four.
    if (static_cast<int>(letters.size()) <= shown || first >= shown) {
        return Lesson_LettersText(letters);
    }
    const std::vector<int> head(letters.begin(), letters.begin() + first);
    const std::vector<int> newest(letters.end() - (shown - first), letters.end());
    return Lesson_LettersText(head) + " ... " + Lesson_LettersText(newest);
}

std::string Lesson_LettersUtf8(const std::vector<int>& letters) {
    std::string text;
    for (int letter : letters) {
        char bytes[kMaxUtf8Bytes + 1] = {0};
        Utf8_Encode(letter, bytes);
        text += bytes;
    }
    return text;
}

// Folds what it reads and passes over anything that is not a letter. Duplicates are kept, which
// Lesson_Start tolerates.
std::vector<int> Lesson_LettersFromUtf8(const std::string& text) {
    std::vector<int> letters;
    const int size = static_cast<int>(text.size());
    for (int at = 0; at < size;) {
        int codepoint = 0;
        const int bytes = Utf8_Decode(text.data() + at, size - at, &codepoint);
        if (bytes == 0) {
            // Steps over a single undecodable byte, so one damaged letter does not cost the ones
            // after it.
            at += 1;
            continue;
        }
        if (Unicode_IsLetter(codepoint)) {
            letters.push_back(CaseFold_Simple(codepoint));
        }
        at += bytes;
    }
    return letters;
}
