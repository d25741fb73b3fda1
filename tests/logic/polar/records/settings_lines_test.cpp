// settings.txt's lines as the modules that own its keys see them: a line no
// module knows is kept where it stood, a save merged with another game's
// changes keeps both, and a key said twice is said once from then on.
#include "records/settings_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
TEST(SettingLines, ParsedWithoutBlankLinesAndLastLineCounts) {
    // Five lines go in and four entries come out, because the blank one gives none. The carriage
    // return before the first line feed must not end up in the value 70.
    const std::vector<SettingLine> lines =
        settingLinesParse("volume=70\r\n\nnote without equals\nkey=a=b\nvolume=40");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].key, "volume");
    EXPECT_EQ(lines[0].value, "70");
    // A line without an equals sign gets an empty key and keeps its whole wording in text.
    EXPECT_EQ(lines[1].key, "");
    EXPECT_EQ(lines[1].text, "note without equals");
    // Only the first equals sign splits a line, so key=a=b has the value a=b.
    EXPECT_EQ(lines[2].value, "a=b");
    ASSERT_NE(settingLinesFind(lines, "volume"), nullptr);
    EXPECT_EQ(*settingLinesFind(lines, "volume"), "40") << "the later line counts";
    EXPECT_EQ(settingLinesFind(lines, "music"), nullptr);
    EXPECT_EQ(settingLinesCount(lines, "volume"), 2);
    // The note line has an empty key too, yet asking for the empty key counts nothing.
    EXPECT_EQ(settingLinesCount(lines, ""), 0);
}

TEST(SettingLines, NumbersAreBoundedBeforeAnyArithmetic) {
    struct Row {
        const char* value;
        // The bound is inclusive: with 100 here, "100" passes and "101" is refused.
        int most;
        bool good;
        int number;
    };
    // Leading zeros are allowed, but a sign, a space, a trailing letter or no digits at all are
    // refused. The twenty-digit value would overflow even 64 bits.
    const Row rows[] = {
        {"0", 100, true, 0},     {"100", 100, true, 100},
        {"101", 100, false, 0},  {"007", 100, true, 7},
        {"", 100, false, 0},     {"-1", 100, false, 0},
        {"+5", 100, false, 0},   {" 5", 100, false, 0},
        {"1000", 999, false, 0}, {"99999999999999999999", 999, false, 0},
        {"5x", 100, false, 0},
    };
    for (const Row& row : rows) {
        // No row expects -7, so finding it afterwards shows that a refused value left the output
        // untouched.
        int number = -7;
        EXPECT_EQ(settingNumber(row.value, row.most, &number), row.good) << row.value;
        EXPECT_EQ(number, row.good ? row.number : -7) << row.value;
    }
}

TEST(SettingLines, MergeKeepsOtherLinesAndOtherGamesChanges) {
    struct Row {
        const char* name;
        const char* current;
        // A key equal in before and after takes the file's value: in the third row mute is 0 in
        // both, so the file's 1 stays, while music goes from 100 to 70.
        SettingValues before;
        SettingValues after;
        const char* text;
    };
    const Row rows[] = {
        {"first save", "", {}, {{"music", "70"}, {"mute", "0"}}, "music=70\nmute=0\n"},
        {"a newer version's key stays where it stood",
         "ghost=on\nmusic=100\nlanguage=de\n",
         {{"music", "100"}},
         {{"music", "70"}},
         "ghost=on\nmusic=70\nlanguage=de\n"},
        {"the other game changed mute, this one music: both kept",
         "music=100\nmute=1\n",
         {{"music", "100"}, {"mute", "0"}},
         {{"music", "70"}, {"mute", "0"}},
         "music=70\nmute=1\n"},
        {"a key said twice is said once, with the value read",
         "key_left=J\nkey_fish=Space\nkey_left=K\n",
         {{"key_left", "K"}, {"key_fish", "Space"}},
         {{"key_left", "K"}, {"key_fish", "F"}},
         "key_left=K\nkey_fish=F\n"},
        {"a new key goes at the end",
         "note\nmusic=70\n",
         {{"music", "70"}},
         {{"music", "70"}, {"effects", "40"}},
         "note\nmusic=70\neffects=40\n"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(settingLinesMerge(row.current, row.before, row.after), row.text) << row.name;
    }
}
}  // namespace
