// Reading, cutting and counting UTF-8 text.
#include "words/utf8.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
TEST(Utf8, DecodeTable) {
    struct Row {
        std::string bytes;
        int length;  // 0: not UTF-8
        int codepoint;
    };
    const Row rows[] = {
        {"a", 1, 'a'},
        {"\xc3\xa4", 2, 0xE4},             // ä
        {"\xe2\x82\xac", 3, 0x20AC},       // €
        {"\xf0\x9f\x98\x80", 4, 0x1F600},  // beyond the first plane
        {"\xc3", 0, 0},                    // cut short
        {"\xa4", 0, 0},                    // a continuation byte alone
        {"\xc0\xaf", 0, 0},                // overlong '/'
        {"\xe0\x80\xaf", 0, 0},            // overlong, three bytes
        {"\xed\xa0\x80", 0, 0},            // a surrogate
        {"\xf4\x90\x80\x80", 0, 0},        // beyond U+10FFFF
        {"\xff", 0, 0},                    // never in UTF-8
        {"\xc3\x28", 0, 0},                // a lead byte without its continuation
    };
    for (const Row& row : rows) {
        int codepoint = -1;
        const int got =
            Utf8_Decode(row.bytes.data(), static_cast<int>(row.bytes.size()), &codepoint);
        EXPECT_EQ(got, row.length) << row.bytes;
        if (row.length > 0) {
            EXPECT_EQ(codepoint, row.codepoint) << row.bytes;
            char out[kMaxUtf8Bytes];
            ASSERT_EQ(Utf8_Encode(codepoint, out), row.length);
            EXPECT_EQ(std::string(out, static_cast<size_t>(row.length)), row.bytes);
        }
    }
}

TEST(Utf8, CutNeverSplitsACharacter) {
    struct Row {
        std::string text;
        int maxBytes;
        int cut;
    };
    const Row rows[] = {
        {"abc", 5, 3},     // short enough
        {"abcdef", 3, 3},  // ASCII cut where asked
        {"ab\xc3\xa4"
         "c",
         3, 2},  // ä would be split: cut before it
        {"ab\xc3\xa4"
         "c",
         4, 4},  // ä fits
        {"a\xe2\x82\xac"
         "b",
         2, 1},  // € after its first byte
        {"a\xe2\x82\xac"
         "b",
         3, 1},                       // € after its second byte
        {"a\xf0\x9f\x98\x80", 4, 1},  // four-byte character
        {"ab\xa4\xa4\xa4\xa4"
         "c",
         3, 3},  // a run of stray bytes is no character: cut as asked
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Utf8_CutLength(row.text.data(), static_cast<int>(row.text.size()), row.maxBytes),
                  row.cut)
            << row.text << " at " << row.maxBytes;
    }
}

TEST(Utf8, CountsCharactersAndKnowsWhatCanBeTyped) {
    const char* word = "gr\xc3\xbcn\n";
    EXPECT_EQ(Utf8_Count(word, static_cast<int>(std::strlen(word))), 5);
    EXPECT_EQ(Utf8_Count("", 0), 0);
    for (int c : {int{' '}, int{'?'}, int{'~'}, 0xA0, 0xE4, 0x3C3, 0x1F600}) {
        EXPECT_TRUE(Utf8_IsPrintable(c)) << c;
    }
    for (int c :
         {0, int{'\t'}, int{'\n'}, int{'\r'}, 0x1B, 0x7F, 0x80, 0x9F, 0xD800, 0x110000, -1}) {
        EXPECT_FALSE(Utf8_IsPrintable(c)) << c;
    }
}
}  // namespace
