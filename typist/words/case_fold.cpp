#include "words/case_fold.h"

#include <cstring>

#include "platform/unicode_case.h"
#include "words/utf8.h"

namespace {
constexpr int kAsciiLast = 0x7F;
constexpr int kCapitalIWithDot = 0x130;  // İ
constexpr int kDotlessSmallI = 0x131;    // ı

int AsciiLower(int codepoint) {
    return codepoint >= 'A' && codepoint <= 'Z' ? codepoint + ('a' - 'A') : codepoint;
}
}  // namespace

bool CaseFold_HasUnicode() {
    return UnicodeCase_Available();
}

int CaseFold_Lower(int codepoint) {
    if (codepoint <= kAsciiLast || !CaseFold_HasUnicode()) {
        return AsciiLower(codepoint);
    }
    return UnicodeCase_Lower(codepoint);
}

int CaseFold_Upper(int codepoint) {
    if (codepoint <= kAsciiLast || !CaseFold_HasUnicode()) {
        return codepoint >= 'a' && codepoint <= 'z' ? codepoint - ('a' - 'A') : codepoint;
    }
    return UnicodeCase_Upper(codepoint);
}

int CaseFold_Simple(int codepoint) {
    if (codepoint <= kAsciiLast || !CaseFold_HasUnicode()) {
        return AsciiLower(codepoint);
    }
    // Unicode's simple folding keeps the two Turkic i's apart from i and I;
    // the round trip through the upper case would join them.
    if (codepoint == kCapitalIWithDot || codepoint == kDotlessSmallI) {
        return codepoint;
    }
    // Lower of upper joins what folding joins: final and medial sigma, the
    // title-case digraphs, the Greek symbol forms.
    return UnicodeCase_Lower(UnicodeCase_Upper(codepoint));
}

bool CaseFold_Same(int a, int b) {
    return a == b || CaseFold_Simple(a) == CaseFold_Simple(b);
}

char* CaseFold_LowerText(const char* text, char* out, int size) {
    int at = 0;
    const int length = static_cast<int>(std::strlen(text));
    for (int i = 0; i < length;) {
        int codepoint = 0;
        int bytes = Utf8_Decode(text + i, length - i, &codepoint);
        char lower[kMaxUtf8Bytes];
        int lowerBytes = 0;
        if (bytes == 0) {
            bytes = 1;
            lower[0] = text[i];
            lowerBytes = 1;
        } else {
            lowerBytes = Utf8_Encode(CaseFold_Lower(codepoint), lower);
        }
        if (at + lowerBytes >= size) {
            break;
        }
        std::memcpy(out + at, lower, static_cast<size_t>(lowerBytes));
        at += lowerBytes;
        i += bytes;
    }
    if (size > 0) {
        out[at] = '\0';
    }
    return out;
}
