// The word list "words" as the dictionary reads it: raw bytes, one word a
// line, each line ending in a line feed.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

TEST(WordsData, RealWordsOnePerLineEachEndingInALineFeed) {
    // Binary mode keeps a carriage return in the bytes, where Windows text mode would turn CR LF
    // into a bare line feed and hide it from the letter check below.
    std::ifstream in(std::string(TEST_DATA_DIR) + "/words", std::ios::binary);
    ASSERT_TRUE(in);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An assertion, because back() on an empty string is undefined.
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n') << "a last line without a line feed is never loaded";
    std::set<std::string> seen;
    std::string word;
    int lines = 0;
    // Words are checked only when their line feed arrives, so the count, length and duplicate
    // checks rely on the last byte being one.
    for (char c : bytes) {
        if (c == '\n') {
            ++lines;
            EXPECT_GE(word.size(), 1u) << "line " << lines << " is blank";
            EXPECT_LE(word.size(), 12u) << word;
            EXPECT_TRUE(seen.insert(word).second) << "twice: " << word;
            word.clear();
            continue;
        }
        // The count rises at the line feed, so the line being read is lines + 1.
        EXPECT_TRUE(c >= 'a' && c <= 'z')
            << "line " << lines + 1 << " holds byte " << static_cast<int>(c);
        word += c;
    }
    EXPECT_GE(lines, 200) << "a few hundred words";
    EXPECT_LE(lines, 1000);
    for (const char* w : {"snow", "christmas", "penguin"}) {
        EXPECT_TRUE(seen.count(w)) << w;
    }
}
