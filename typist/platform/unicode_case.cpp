#include "platform/unicode_case.h"

#include <locale.h>
#include <wctype.h>

namespace {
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
}  // namespace

bool UnicodeCase_Available() {
    return UnicodeLocale() != static_cast<locale_t>(nullptr);
}

int UnicodeCase_Lower(int codepoint) {
    return static_cast<int>(towlower_l(static_cast<wint_t>(codepoint), UnicodeLocale()));
}

int UnicodeCase_Upper(int codepoint) {
    return static_cast<int>(towupper_l(static_cast<wint_t>(codepoint), UnicodeLocale()));
}
