#include "words/case_fold.h"

#include <locale.h>
#include <wctype.h>

#include <cstring>

#include "words/utf8.h"

namespace {
constexpr int kAsciiLast = 0x7F;
constexpr int kCapitalIWithDot = 0x130;  // İ
constexpr int kDotlessSmallI = 0x131;    // ı

// The player's own locale may be "C" (no case beyond ASCII) or a language
// with its own rules (Turkish i); the game's matching must not depend on it.
// C.UTF-8 is part of the C library (glibc; musl under emscripten takes any
// name and maps every script).
locale_t UnicodeLocale() {
    static const locale_t locale = [] {
        locale_t made = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        if (made == static_cast<locale_t>(nullptr)) {
            made = newlocale(LC_CTYPE_MASK, "C.utf8", static_cast<locale_t>(nullptr));
        }
        return made;
    }();
    return locale;
}

int AsciiLower(int codepoint) {
    return codepoint >= 'A' && codepoint <= 'Z' ? codepoint + ('a' - 'A') : codepoint;
}
}  // namespace

bool CaseFold_HasUnicode() {
    return UnicodeLocale() != static_cast<locale_t>(nullptr);
}

int CaseFold_Lower(int codepoint) {
    if (codepoint <= kAsciiLast || !CaseFold_HasUnicode()) {
        return AsciiLower(codepoint);
    }
    return static_cast<int>(towlower_l(static_cast<wint_t>(codepoint), UnicodeLocale()));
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
    const locale_t locale = UnicodeLocale();
    const wint_t upper = towupper_l(static_cast<wint_t>(codepoint), locale);
    return static_cast<int>(towlower_l(upper, locale));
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
