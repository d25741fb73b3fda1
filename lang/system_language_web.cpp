// The page: the browser's languages, best first (navigator.languages, or
// navigator.language in a browser without the list), as the player set them
// in the browser.
#include <emscripten.h>

#include "language_choice.h"
#include "system_language.h"

namespace {
// Room for a long list; the browser's own lists hold a handful of names.
constexpr int kListBytes = 1024;
}  // namespace

// clang-format off
EM_JS(void, Lang_BrowserLanguages, (char* out, int size), {
    var list = [];
    try {
        list = navigator.languages && navigator.languages.length ? navigator.languages
                                                                   : [navigator.language || ""];
    } catch (error) {
        list = [];
    }
    stringToUTF8(Array.prototype.join.call(list, ":"), out, size);
});
// clang-format on

namespace lang {

std::vector<std::string> systemLanguages() {
    char list[kListBytes] = {};
    Lang_BrowserLanguages(list, kListBytes);
    return splitLanguages(list, ':');
}

}  // namespace lang
