// Letters in either case, in every script, whatever the player's locale.
#include "words/case_fold.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#if TYPIST_TEST_ICU
#include <unicode/uchar.h>
#endif

namespace {
struct FoldRow {
    int a;
    int b;
    bool same;
    const char* what;
};

const FoldRow kRows[] = {
    {'a', 'A', true, "ASCII"},
    {'a', 'b', false, "ASCII, different letters"},
    {'?', '?', true, "not a letter, itself"},
    {0xE4, 0xC4, true, "ä Ä"},
    {0xE4, 'a', false, "ä is not a"},
    {0xDF, 0x1E9E, true, "ß and capital ẞ"},
    {0xDF, 's', false, "ß is not s (simple folding)"},
    {0xE9, 0xC9, true, "é É"},
    {0xE9, 0xE8, false, "é is not è"},
    {0x142, 0x141, true, "ł Ł"},
    {0x142, 'l', false, "ł is not l"},
    {0x3C3, 0x3A3, true, "σ Σ"},
    {0x3C2, 0x3A3, true, "final ς Σ"},
    {0x3C2, 0x3C3, true, "final ς and σ"},
    {0x434, 0x414, true, "д Д"},
    {0x434, 0x431, false, "д is not б"},
    {0x451, 0x401, true, "ё Ё"},
    {0x1C5, 0x1C4, true, "title-case ǅ and Ǆ"},
    {0x130, 'i', false, "Turkish İ stays apart from i"},
    {0x131, 'I', false, "Turkish ı stays apart from I"},
    {0x10428, 0x10400, true, "Deseret, beyond the first plane"},
};

TEST(CaseFold, TableAcrossScripts) {
    ASSERT_TRUE(CaseFold_HasUnicode()) << "the C library has no C.UTF-8 case mappings";
    for (const FoldRow& row : kRows) {
        EXPECT_EQ(CaseFold_Same(row.a, row.b), row.same) << row.what;
        EXPECT_EQ(CaseFold_Same(row.b, row.a), row.same) << row.what << " (reversed)";
    }
}

// The game runs in whatever locale the player has; the folding must not
// follow it.
TEST(CaseFold, SameUnderThePlayersLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
        if (std::setlocale(LC_ALL, locale) == nullptr) {
            continue;
        }
        for (const FoldRow& row : kRows) {
            EXPECT_EQ(CaseFold_Same(row.a, row.b), row.same) << row.what << " in " << locale;
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(CaseFold, LowerTextInEveryScript) {
    struct Row {
        const char* text;
        const char* lower;
    };
    const Row rows[] = {
        {"Snow\n", "snow\n"},
        {"GRÜN", "grün"},
        {"ÉTÉ", "été"},
        {"ŁÓDŹ", "łódź"},
        {"ΣΟΦΊΑ", "σοφία"},
        {"СНЕГ", "снег"},
        {"a\xff"
         "B",
         "a\xff"
         "b"},  // a byte that is no UTF-8 is kept
    };
    for (const Row& row : rows) {
        char out[64];
        EXPECT_STREQ(CaseFold_LowerText(row.text, out, sizeof out), row.lower) << row.text;
    }
    char small[4];
    EXPECT_STREQ(CaseFold_LowerText("ÄÖÜ", small, sizeof small), "ä")
        << "a short buffer ends between characters";
}

#if TYPIST_TEST_ICU
// Over every code point: two characters match exactly when Unicode's simple
// case folding (ICU's u_foldCase) makes them the same. The folding's own
// value is a representative of the class, so the classes are compared: a
// character and its ICU folding must match, and a character that ICU leaves
// apart from its representative must not.
TEST(CaseFold, TheSameClassesAsUnicodesSimpleFoldingForEveryCodePoint) {
    int wrong = 0;
    for (int c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const int icu = static_cast<int>(u_foldCase(c, U_FOLD_CASE_DEFAULT));
        const int ours = CaseFold_Simple(c);
        const bool sameAsIcuFolding = CaseFold_Same(c, icu);
        const bool icuAgreesWithOurs =
            static_cast<int>(u_foldCase(ours, U_FOLD_CASE_DEFAULT)) == icu;
        if (!sameAsIcuFolding || !icuAgreesWithOurs) {
            if (++wrong <= 10) {
                ADD_FAILURE() << "U+" << std::hex << c << ": ICU folds to U+" << icu
                              << ", ours to U+" << ours;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}
#endif
}  // namespace
