/*
 * Takes the player's languages from the process's environment, asked for on each call.
 */
#include "system_language.h"

#include "language_choice.h"

namespace lang {

std::vector<std::string> systemLanguages() {
    return languagesFromEnvironment(processEnvironment());
}

}  // namespace lang
