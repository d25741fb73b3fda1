/*
 * Reads, writes, cuts and counts UTF-8 by its bit patterns, without shared state or allocation.
 * Utf8_Decode is the strict one: it checks length, continuation bytes and range before it reports
 * a character, and Utf8_CutLength relies on it to tell a split character from stray bytes.
 * Utf8_Count looks at the top bits alone, so malformed text gets a number too.
 */
#include "words/utf8.h"

namespace {
constexpr int kSurrogateFirst = 0xD800;
constexpr int kSurrogateLast = 0xDFFF;
constexpr int kFirstPrintable = 0x20;
constexpr int kDelete = 0x7F;
constexpr int kLastC1Control = 0x9F;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
}  // namespace

int Utf8_Decode(const char* text, int size, int* codepoint) {
    if (size <= 0) {
        return 0;
    }
    const auto lead = static_cast<unsigned char>(text[0]);
    int bytes = 0;
    int value = 0;
    int smallest = 0;  // below this the same value had a shorter form
    if (lead < 0x80) {
        *codepoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bytes = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        bytes = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        bytes = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        // A continuation byte, or a byte from 0xF8 up, cannot start a character.
        return 0;
    }
    if (size < bytes) {
        return 0;
    }
    for (int i = 1; i < bytes; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        // Six bits come from each continuation byte: C3 A9 starts with 3, and (3 << 6) | 0x29
        // gives 0xE9.
        value = (value << 6) | (byte & 0x3F);
    }
    // C0 80 has the right shape but yields 0, below the 0x80 that needs two bytes, so it is
    // refused. On failure *codepoint stays unwritten.
    if (value < smallest || value > kMaxCodepoint ||
        (value >= kSurrogateFirst && value <= kSurrogateLast)) {
        return 0;
    }
    *codepoint = value;
    return bytes;
}

// out needs room for kMaxUtf8Bytes bytes; a refused value writes none.
int Utf8_Encode(int codepoint, char* out) {
    if (codepoint < 0 || codepoint > kMaxCodepoint ||
        (codepoint >= kSurrogateFirst && codepoint <= kSurrogateLast)) {
        return 0;
    }
    const auto value = static_cast<unsigned>(codepoint);
    if (value < 0x80) {
        out[0] = static_cast<char>(value);
        return 1;
    }
    if (value < 0x800) {
        out[0] = static_cast<char>(0xC0 | (value >> 6));
        out[1] = static_cast<char>(0x80 | (value & 0x3F));
        return 2;
    }
    if (value < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (value >> 12));
        out[1] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (value & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (value >> 18));
    out[1] = static_cast<char>(0x80 | ((value >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((value >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (value & 0x3F));
    return 4;
}

int Utf8_CutLength(const char* text, int size, int maxBytes) {
    if (size <= maxBytes) {
        return size;
    }
    // Step back over the continuation bytes that follow the cut, as far as
    // one character reaches; a longer run is no character and is cut anyway.
    int cut = maxBytes;
    // text[cut] is the first byte left out; it lies inside the text because size > maxBytes here.
    for (int back = 0; back < kMaxUtf8Bytes - 1 && cut > 0 &&
                       IsContinuation(static_cast<unsigned char>(text[cut]));
         ++back) {
        --cut;
    }
    int codepoint = 0;
    const int whole = Utf8_Decode(text + cut, size - cut, &codepoint);
    // For 61 C3 A9 and maxBytes 2, cut steps back to 1; the character there is 2 bytes long and
    // would end at 3, so 1 is returned. When no well-formed character crosses the limit, the full
    // maxBytes is kept.
    if (cut < maxBytes && whole > 0 && cut + whole > maxBytes) {
        return cut;
    }
    return maxBytes;
}

int Utf8_Count(const char* text, int size) {
    int count = 0;
    for (int i = 0; i < size; ++i) {
        count += IsContinuation(static_cast<unsigned char>(text[i])) ? 0 : 1;
    }
    return count;
}

bool Utf8_IsPrintable(int codepoint) {
    if (codepoint < kFirstPrintable || codepoint > kMaxCodepoint) {
        return false;
    }
    if (codepoint >= kDelete && codepoint <= kLastC1Control) {
        return false;
    }
    return codepoint < kSurrogateFirst || codepoint > kSurrogateLast;
}
