// Which code points the word font must hold for a list.
#include "screens/word_font.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// Builds small word lists in memory and checks which code points WordFont_Codepoints returns for
// them. The result holds printable ASCII whatever the list, plus the list's own characters and
// their lower case, but no line ends.
Dictionary* ListOf(const std::vector<const char*>& words) {
    Dictionary* dict = dictionary_init();
    dict->count = static_cast<int>(words.size());
    dict->words = new char*[words.size()];
    for (size_t i = 0; i < words.size(); ++i) {
        // The entries point at the caller's string literals, so code given this list must neither
        // change nor free the words.
        dict->words[i] = const_cast<char*>(words[i]);
    }
    return dict;
}

bool Has(const std::vector<int>& codepoints, int c) {
    for (int have : codepoints) {
        if (have == c) {
            return true;
        }
    }
    return false;
}

TEST(WordFont, AnAsciiListNeedsNothingBeyondAscii) {
    const std::vector<int> codepoints = WordFont_Codepoints(ListOf({"snow\n", "Zindle\r\n"}));
    EXPECT_TRUE(WordFont_IsAscii(codepoints));
    // Both ends of the range belong to it, hence the + 1; the exact size also rules out duplicates
    // and strays.
    EXPECT_EQ(codepoints.size(), static_cast<size_t>(kLastAsciiGlyph - kFirstAsciiGlyph + 1))
        << "printable ASCII, each once, and no line ends";
    EXPECT_FALSE(Has(codepoints, '\n'));
    EXPECT_FALSE(Has(codepoints, '\r'));
}

TEST(WordFont, AListNeedsItsCharactersAndTheirLowerCase) {
    // ÄRGER, Σ, Д: the typed part is drawn in lower case, so ä, σ, д too.
    const std::vector<int> codepoints =
        WordFont_Codepoints(ListOf({"\xc3\x84RGER\n", "\xce\xa3\n", "\xd0\x94\xd0\xb0\n"}));
    EXPECT_FALSE(WordFont_IsAscii(codepoints));
    // A and ~ are here because a list with other scripts must still bring all of printable ASCII;
    // ~ is in none of the words.
    for (int c : {0xC4, 0xE4, 0x3A3, 0x3C3, 0x414, 0x434, 0x430, int{'A'}, int{'~'}}) {
        EXPECT_TRUE(Has(codepoints, c)) << c;
    }
    EXPECT_FALSE(Has(codepoints, 0x3C2)) << "final sigma is not in the list";
    for (size_t i = 1; i < codepoints.size(); ++i) {
        EXPECT_LT(codepoints[i - 1], codepoints[i]) << "sorted, each once";
    }
}
}  // namespace
