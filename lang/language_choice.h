#pragma once
// Which language a player reads, from what the system says: the rules alone,
// without the system (system_language.h asks it).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lang {

// The environment's say, as gettext reads it; none for an unset variable.
struct LocaleEnvironment {
    std::optional<std::string> language;    // LANGUAGE, a colon list
    std::optional<std::string> lcAll;       // LC_ALL
    std::optional<std::string> lcMessages;  // LC_MESSAGES
    std::optional<std::string> lang;        // LANG
};

// The languages the environment asks for, best first, each normalised
// (normaliseCode); empty means English. gettext's order: the locale is the
// first set of LC_ALL, LC_MESSAGES and LANG; when it is "C" or "POSIX" the
// player asked for the untranslated program and LANGUAGE is ignored, as
// gettext does; otherwise LANGUAGE's list comes first and the locale after
// it. Unlike gettext, LANGUAGE is honoured when no locale variable is set
// at all, and a locale need not be installed to be read: this reader does
// not go through the C library's locales.
std::vector<std::string> languagesFromEnvironment(const LocaleEnvironment& environment);

// The process's own environment (the C library's getenv, on every platform).
LocaleEnvironment processEnvironment();

// A locale or language name as a catalogue's folder is named: "de_DE.UTF-8"
// and "de_DE@euro" give "de_DE", "pt-BR" gives "pt_BR", "FR" gives "fr";
// "" for "C", "POSIX" (with or without a codeset) and for anything that is
// not a language code.
std::string normaliseCode(std::string_view name);

// The catalogue names to look for, in order, for a list of languages:
// each language, then its bare language after its region ("pt_BR", "pt").
// An English entry ends the list: English needs no catalogue, and the
// languages after it are the player's second choices.
std::vector<std::string> catalogueNames(const std::vector<std::string>& languages);

// A list of names split at colons (LANGUAGE) or NULs (Windows' lists),
// normalised, empty ones dropped.
std::vector<std::string> splitLanguages(std::string_view list, char separator);

bool isEnglish(std::string_view code);

}  // namespace lang
