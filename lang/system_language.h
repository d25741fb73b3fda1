#pragma once
// What the system says the player reads, best first, as normalised codes;
// empty for English. A thin platform unit:
//   system_language.cpp          the environment (language_choice.h's rules)
//   system_language_windows.cpp  the environment when a gettext variable is
//                                set (as libintl on Windows reads it), else
//                                the user's display languages
//   system_language_web.cpp      the browser's languages (navigator.languages)
#include <string>
#include <vector>

namespace lang {

std::vector<std::string> systemLanguages();

}  // namespace lang
