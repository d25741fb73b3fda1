/*
 * Checks in tables how language preferences become catalogue names: environment values or a
 * separated list give codes, a single name is normalised to a code, and codes are widened to the
 * names to look up. Each step is called alone with literal input, so the settings of the machine
 * running the tests play no part. An empty code means the name was refused, and an empty list
 * means the program's own English texts.
 */
#include "lang/language_choice.h"

#include <gtest/gtest.h>

namespace {

using lang::LocaleEnvironment;
using Codes = std::vector<std::string>;
// Kept distinct from an empty string so that the table can hold both; the two must give the same
// result.
const std::optional<std::string> unset;

struct EnvironmentCase {
    const char* what;
    LocaleEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    Codes languages;
};

const EnvironmentCase kEnvironments[] = {
    {"a locale alone", {unset, unset, unset, "de_DE.UTF-8"}, {"de_DE"}},
    {"LANGUAGE's list before the locale",
     {"ru:fr_CA", unset, unset, "de_DE.UTF-8"},
     {"ru", "fr_CA", "de_DE"}},
    {"LC_ALL before LC_MESSAGES before LANG", {unset, "es_ES", "fr_FR", "de_DE"}, {"es_ES"}},
    {"LC_MESSAGES before LANG", {unset, unset, "fr_FR", "de_DE"}, {"fr_FR"}},
    {"an empty variable counts as unset", {"", "", "", "pt_BR.UTF-8"}, {"pt_BR"}},
    {"a modifier and codeset are dropped",
     {unset, "es_ES.ISO-8859-15@euro", unset, unset},
     {"es_ES"}},
    // As gettext: the C locale asks for the untranslated program.
    {"LANG=C ignores LANGUAGE", {"ru", unset, unset, "C"}, {}},
    {"LC_ALL=POSIX ignores LANGUAGE and LANG", {"ru", "POSIX", unset, "de_DE"}, {}},
    {"LC_ALL=C over a German LANG", {unset, "C", unset, "de_DE.UTF-8"}, {}},
    // C.UTF-8 is a locale of its own, in which gettext lets LANGUAGE speak.
    {"C.UTF-8 lets LANGUAGE speak", {"ru", unset, unset, "C.UTF-8"}, {"ru"}},
    {"C.UTF-8 alone is English", {unset, unset, unset, "C.UTF-8"}, {}},
    // Unlike gettext: no locale set at all, LANGUAGE alone says it.
    {"LANGUAGE without any locale", {"ru", unset, unset, unset}, {"ru"}},
    {"nothing set", {unset, unset, unset, unset}, {}},
    {"empty names in the list", {"::de::fr:", unset, unset, unset}, {"de", "fr"}},
    {"names that are no language",
     {"../../etc:d:deutsch:de_DEUTSCH:fr", unset, unset, "x/y"},
     {"fr"}},
};

TEST(LanguageChoiceTest, GettextsOrderOverTheEnvironment) {
    for (const auto& c : kEnvironments)
        EXPECT_EQ(lang::languagesFromEnvironment(c.environment), c.languages) << c.what;
}

// Case is corrected on both sides of the separator, and a codeset or modifier is cut off. An empty
// result refuses the name: "es_419" passes with a three-digit region, while "de_D" and "de/../x"
// do not. Codes become folder names, so no path may get through.
TEST(LanguageChoiceTest, CodesAreNormalised) {
    const std::pair<const char*, const char*> cases[] = {
        {"de", "de"},
        {"DE", "de"},
        {"pt-BR", "pt_BR"},
        {"pt_br", "pt_BR"},
        {"fr_FR.UTF-8", "fr_FR"},
        {"ca_ES@valencia", "ca_ES"},
        {"es_419", "es_419"},
        {"ast", "ast"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"d", ""},
        {"deutsch", ""},
        {"de_", ""},
        {"de_D", ""},
        {"de/../x", ""},
        {"../de", ""},
        {"de_DE_x", ""},
    };
    for (const auto& [name, code] : cases) EXPECT_EQ(lang::normaliseCode(name), code) << name;
}

// The bare language follows its region at once, ahead of the next choice, and a name already
// listed is not repeated: de_AT, fr, de gives de_AT, de, fr.
TEST(LanguageChoiceTest, ARegionFallsBackToItsLanguage) {
    const std::pair<Codes, Codes> cases[] = {
        {{"de_AT"}, {"de_AT", "de"}},
        // Brazilian Portuguese keeps its own catalogue; a Portuguese from
        // Portugal is not sent to it.
        {{"pt_BR"}, {"pt_BR", "pt"}},
        {{"pt_PT"}, {"pt_PT", "pt"}},
        {{"de_AT", "fr", "de"}, {"de_AT", "de", "fr"}},
        // English needs no catalogue: it ends the search.
        {{"en_GB", "de"}, {}},
        {{"ru", "en", "de"}, {"ru"}},
        {{}, {}},
    };
    for (const auto& [languages, names] : cases) EXPECT_EQ(lang::catalogueNames(languages), names);
}

TEST(LanguageChoiceTest, WindowsListsSplitAtNuls) {
    // The length is given because the constructor would otherwise stop at the first NUL: two codes
    // of 5 bytes and three NULs make 13. The empty piece at the end must yield no code.
    const std::string list("de-DE\0en-US\0\0", 13);
    EXPECT_EQ(lang::splitLanguages(list, '\0'), (Codes{"de_DE", "en_US"}));
    EXPECT_EQ(lang::splitLanguages("fr-FR:fr:en-US", ':'), (Codes{"fr_FR", "fr", "en_US"}));
}

}  // namespace
