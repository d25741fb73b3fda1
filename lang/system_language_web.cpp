// The page: the browser's languages, best first (navigator.languages, or
// navigator.language in a browser without the list), as the player set them
// in the browser. Each page's JavaScript library defines the function
// (polar/web/page_library.js), which writes the list, colon-separated, into
// the buffer.
#include "language_choice.h"
#include "system_language.h"

extern "C" void Web_BrowserLanguages(char* out, int size);

namespace {
// Room for a long list; the browser's own lists hold a handful of names.
constexpr int kListBytes = 1024;
}  // namespace

namespace lang {

std::vector<std::string> systemLanguages() {
    char list[kListBytes] = {};
    Web_BrowserLanguages(list, kListBytes);
    return splitLanguages(list, ':');
}

}  // namespace lang
