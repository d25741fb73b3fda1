#pragma once
// Choosing the language Tr translates into, once at start-up and again when
// the player picks another in the options.
#include <string>
#include <vector>

namespace lang {

// A language a game ships, as its options show it: in its own language, so
// that a player who reads only that one finds it.
struct ShippedLanguage {
    const char* code;  // as the catalogues' folders are named
    const char* name;
};
// English first, then the catalogues both games ship.
const std::vector<ShippedLanguage>& shippedLanguages();

// Where "<folder>/<code>/LC_MESSAGES/<domain>.mo" is looked for, first
// first: "locale" in the working directory (beside the game's other data:
// the build's data folder, the installed data's link to the system's
// catalogues, the Windows folder, the page's files); on Linux the installed
// layout's share/locale beside the program's lib/games/<game>/; then the
// folder the build was configured to install into.
std::vector<std::string> catalogueFolders();

// Translates into the first of the languages (normalised codes, best first)
// that has a catalogue of domain in folders; English when none has. Returns
// the code in use, "" for English.
std::string useLanguages(const std::string& domain, const std::vector<std::string>& languages,
                         const std::vector<std::string>& folders);

// The player's choice: a code ("de", "pt_BR", "en") or "" for the
// system's languages (systemLanguages). An unknown code means English,
// without a word: the player sees the game, not an error.
std::string useLanguage(const std::string& domain, const std::string& code);

// The code in use, "" for English.
const std::string& currentLanguage();

}  // namespace lang
