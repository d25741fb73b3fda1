// Windows: a gettext variable set in the environment speaks first (as libintl
// on Windows reads them, and as Wine hands the Unix environment on); without
// one, the user's display languages, best first.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0600  // GetUserPreferredUILanguages: Vista and later
#endif
#include <windows.h>

#include "language_choice.h"
#include "system_language.h"

namespace lang {

namespace {
// Language names are ASCII ("de-DE"); anything else is no name of ours.
std::string narrow(const wchar_t* text, std::size_t length) {
    std::string out;
    for (std::size_t i = 0; i < length; ++i)
        out += text[i] > 0 && text[i] < 0x80 ? static_cast<char>(text[i]) : '?';
    return out;
}
}  // namespace

std::vector<std::string> systemLanguages() {
    LocaleEnvironment environment = processEnvironment();
    if (environment.language || environment.lcAll || environment.lcMessages || environment.lang)
        return languagesFromEnvironment(environment);
    ULONG count = 0;
    ULONG size = 0;
    if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, nullptr, &size) && size > 0) {
        std::wstring list(size, L'\0');
        if (GetUserPreferredUILanguages(MUI_LANGUAGE_NAME, &count, &list[0], &size))
            return splitLanguages(narrow(list.data(), list.size()), '\0');
    }
    wchar_t name[LOCALE_NAME_MAX_LENGTH];
    int length = LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                                  LOCALE_NAME_MAX_LENGTH, 0);
    if (length <= 1)
        return {};
    return splitLanguages(narrow(name, static_cast<std::size_t>(length - 1)), '\0');
}

}  // namespace lang
