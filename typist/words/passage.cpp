/*
 * Splits a UTF-8 text into composed, typeable words and then steps through them one at a time.
 * Passage_Words makes the list and Passage_Start puts it in a PassagePlay; after that
 * Passage_NextWord and Passage_WordDone take turns, the first setting current to a word's index,
 * the second settling that word and setting current back to -1. A place read in between can be
 * handed to Passage_Start as first.
 */
#include "words/passage.h"

#include <algorithm>

#include "words/unicode.h"
#include "words/utf8.h"

namespace {
constexpr unsigned char kByteOrderMark[] = {0xEF, 0xBB, 0xBF};

// Spaces that part words: ASCII's, no-break and the other Unicode spaces.
bool IsSpace(int codepoint) {
    switch (codepoint) {
        case ' ':
        case '\t':
        case '\n':
        case '\r':
        case '\v':
        case '\f':
        case 0x00A0:
        case 0x1680:
        case 0x2028:
        case 0x2029:
        case 0x202F:
        case 0x205F:
        case 0x3000:
            return true;
        default:
            // U+200B, just past this range, parts no words: it stays in its word, and
            // Unicode_IsTypeable then refuses it.
            return codepoint >= 0x2000 && codepoint <= 0x200A;
    }
}

// The word composed, or false when no key could type it.
bool Typeable(const std::string& word, std::string* composed) {
    // Composing comes first, so that "e" and U+0301 (three bytes) are judged and measured as one
    // two-byte character.
    if (!Unicode_Compose(word.data(), word.size(), composed)) {
        return false;
    }
    const int size = static_cast<int>(composed->size());
    for (int at = 0; at < size;) {
        int codepoint = 0;
        const int bytes = Utf8_Decode(composed->data() + at, size - at, &codepoint);
        if (bytes == 0 || !Utf8_IsPrintable(codepoint) || !Unicode_IsTypeable(codepoint)) {
            return false;
        }
        at += bytes;
    }
    // Cut before a character, never inside one.
    if (size > kPassageMaxWordBytes) {
        // With 199 ASCII bytes and then a two-byte character, 199 + 2 passes 200, so the cut stays
        // at 199.
        int cut = 0;
        for (int at = 0; at < size;) {
            int codepoint = 0;
            const int bytes = Utf8_Decode(composed->data() + at, size - at, &codepoint);
            if (at + bytes > kPassageMaxWordBytes) {
                break;
            }
            at += bytes;
            cut = at;
        }
        composed->resize(static_cast<size_t>(cut));
    }
    return true;
}
}  // namespace

std::vector<std::string> Passage_Words(const std::string& text, int* leftOut) {
    std::vector<std::string> words;
    int dropped = 0;
    size_t at = 0;
    // Left in, the mark would join the first word, and that word would be dropped as untypeable.
    if (text.size() >= sizeof kByteOrderMark &&
        std::equal(kByteOrderMark, kByteOrderMark + sizeof kByteOrderMark,
                   reinterpret_cast<const unsigned char*>(text.data()))) {
        at = sizeof kByteOrderMark;
    }
    std::string word;
    const auto finish = [&]() {
        // Spaces in a row end here, adding neither a word nor a dropped one.
        if (word.empty()) {
            return;
        }
        std::string composed;
        if (Typeable(word, &composed)) {
            words.push_back(composed);
        } else {
            dropped += 1;
        }
        word.clear();
    };
    const int size = static_cast<int>(text.size());
    for (int i = static_cast<int>(at); i < size;) {
        int codepoint = 0;
        const int bytes = Utf8_Decode(text.data() + i, size - i, &codepoint);
        if (bytes == 0) {
            // Not UTF-8: the byte stays in the word, which is then left out.
            word += text[static_cast<size_t>(i)];
            i += 1;
            continue;
        }
        if (IsSpace(codepoint)) {
            finish();
        } else {
            word.append(text, static_cast<size_t>(i), static_cast<size_t>(bytes));
        }
        i += bytes;
    }
    finish();
    if (leftOut != nullptr) {
        *leftOut = dropped;
    }
    return words;
}

PassagePlay Passage_Start(const std::vector<std::string>& words, int first) {
    PassagePlay play;
    play.words = words;
    const int count = static_cast<int>(words.size());
    // With ten words, 9 starts at the last one; 10 or a negative place starts again at 0.
    play.next = first > 0 && first < count ? first : 0;
    return play;
}

bool Passage_NextWord(PassagePlay* play, std::string* word) {
    if (play->next >= static_cast<int>(play->words.size())) {
        play->current = -1;
        return false;
    }
    play->current = play->next;
    *word = play->words[static_cast<size_t>(play->next)];
    play->next += 1;
    return true;
}

void Passage_WordDone(PassagePlay* play, bool typed) {
    // A second call for the same word changes nothing, so it is not counted twice.
    if (play->current < 0) {
        return;
    }
    if (typed) {
        play->completed += 1;
    } else {
        play->missed.push_back(play->words[static_cast<size_t>(play->current)]);
    }
    play->current = -1;
}

bool Passage_Finished(const PassagePlay& play) {
    // Once the last word is given, next is already past the end, but the text is unfinished until
    // current is -1.
    return play.current < 0 && play.next >= static_cast<int>(play.words.size());
}

int Passage_Place(const PassagePlay& play) {
    if (Passage_Finished(play)) {
        return 0;
    }
    return play.current >= 0 ? play.current : play.next;
}
