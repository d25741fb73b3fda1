// Unicode case on Windows, which has no C.UTF-8 locale and a 16-bit wchar_t:
// the invariant locale's mapping, on the code point as UTF-16 (one unit or a
// surrogate pair).
#include <windows.h>

#include "platform/unicode_case.h"

namespace {
constexpr int kPlaneSize = 0x10000;
constexpr int kHighSurrogate = 0xD800;
constexpr int kLowSurrogate = 0xDC00;
constexpr int kSurrogateBits = 10;
constexpr int kSurrogateMask = 0x3FF;

int Map(int codepoint, DWORD how) {
    wchar_t in[2];
    int units = 1;
    if (codepoint >= kPlaneSize) {
        const int offset = codepoint - kPlaneSize;
        in[0] = static_cast<wchar_t>(kHighSurrogate + (offset >> kSurrogateBits));
        in[1] = static_cast<wchar_t>(kLowSurrogate + (offset & kSurrogateMask));
        units = 2;
    } else {
        in[0] = static_cast<wchar_t>(codepoint);
    }
    wchar_t out[2];
    const int got =
        LCMapStringEx(LOCALE_NAME_INVARIANT, how, in, units, out, 2, nullptr, nullptr, 0);
    if (got == 1) {
        return out[0];
    }
    if (got == 2 && units == 2) {
        return kPlaneSize + ((out[0] - kHighSurrogate) << kSurrogateBits) +
               (out[1] - kLowSurrogate);
    }
    return codepoint;
}
}  // namespace

bool UnicodeCase_Available() {
    return true;
}

int UnicodeCase_Lower(int codepoint) {
    return Map(codepoint, LCMAP_LOWERCASE);
}

int UnicodeCase_Upper(int codepoint) {
    return Map(codepoint, LCMAP_UPPERCASE);
}
