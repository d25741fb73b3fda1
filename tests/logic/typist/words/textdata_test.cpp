// The word record: creation, the first word's cut, replacing text, checks.
#include "words/textdata.h"

#include <gtest/gtest.h>

#include <string>

#include "words/dict.h"

namespace {
TEST(TextData, InitStartsEmptyWithSpeedOne) {
    TextData* data = TextDataInit();
    EXPECT_EQ(data->text, nullptr);
    EXPECT_EQ(data->x, 0);
    EXPECT_EQ(data->y, 0);
    EXPECT_EQ(data->hit, 0);
    EXPECT_EQ(data->speed, 1);
    EXPECT_EQ(data->index, 0);
    EXPECT_EQ(data->length, 0);
}

// A word's own line feed is stored and counted: "zindle\n" has length 7, and a bare "\n" has
// length 1.
TEST(TextData, StartKeepsAtMost247CharactersAndCountsWhatItKept) {
    struct Case {
        std::string text;
        std::string stored;
    };
    // 253 letters and a line feed make 254 characters. The cut keeps the first 247, all letters,
    // so this word loses its line feed and its length is 247.
    const std::string long254 = std::string(253, 'w') + "\n";
    for (const Case& c :
         {Case{"zindle\n", "zindle\n"}, Case{"\n", "\n"}, Case{long254, std::string(247, 'w')}}) {
        TextData* data = TextData_Start(c.text.c_str(), 750, 42);
        EXPECT_EQ(std::string(data->text), c.stored);
        EXPECT_EQ(data->length, static_cast<int>(c.stored.size()))
            << "length follows the stored text, so the word can be completed";
        EXPECT_EQ(data->x, 750);
        EXPECT_EQ(data->y, 42);
        // The buffer's last byte stays zero even after the longest word is cut.
        EXPECT_EQ(data->text[kWordBufferSize - 1], '\0');
    }
}

TEST(TextData, EditTextReplacesTheWholeBufferAndLength) {
    TextData* data = TextData_Start("strawberry\n", 0, 0);
    TextData_EditText(data, "fig\n");
    EXPECT_STREQ(data->text, "fig\n");
    EXPECT_EQ(data->length, 4);
    // The old word is longer: without clearing, "wberry\n" would remain from index 4 on, behind
    // the new terminator.
    for (int i = 4; i < kWordBufferSize; ++i) {
        ASSERT_EQ(data->text[i], '\0') << i;
    }
    TextData* bare = TextDataInit();
    TextData_EditText(bare, "fig\n");  // no buffer: nothing happens
    EXPECT_EQ(bare->text, nullptr);
    EXPECT_EQ(bare->length, 0);
}

TEST(TextData, SetSpeedStoresTheStep) {
    TextData* data = TextDataInit();
    TextData_SetSpeed(data, 25);
    EXPECT_EQ(data->speed, 25);
}

TEST(TextData, CheckHitIgnoresCaseOverTheWordsLength) {
    TextData* data = TextData_Start("Cat\n", 0, 0);
    EXPECT_EQ(TextData_CheckHit(data, "cAT\n"), 1);
    // Only the first four characters are compared, the word's length with its line feed, so what
    // follows them is ignored.
    EXPECT_EQ(TextData_CheckHit(data, "CAT\nmore"), 1);
    EXPECT_EQ(TextData_CheckHit(data, "cot\n"), 0);
    // The letters match, but the fourth character is the terminator instead of the line feed, so a
    // word without its line feed is no hit.
    EXPECT_EQ(TextData_CheckHit(data, "cat"), 0);
}
}  // namespace
