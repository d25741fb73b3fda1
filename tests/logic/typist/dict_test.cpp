// The word list: loading the fixture files, the read-only file, missing and
// empty files, and random draws.
#include "dict.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {
// Ends in a slash, so a fixture name can be appended directly.
const std::string kFixtures = std::string(TEST_FIXTURE_DIR) + "/typist/";

// Copies the words as C strings, line feeds included; bytes after a NUL in a word are not seen.
// The dictionary must not be null, so callers assert that first.
std::vector<std::string> Words(const Dictionary* dict) {
    std::vector<std::string> words;
    for (int i = 0; i < dict->count; ++i) {
        words.emplace_back(dict->words[i]);
    }
    return words;
}

struct LoadCase {
    const char* fixture;  // also the case's name
    int count;
    std::vector<std::string> words;
};

// A failing case names its fixture instead of dumping the row's bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.fixture;
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique, so
// the fixture files have to be named accordingly.
std::string FixtureName(const testing::TestParamInfo<LoadCase>& info) {
    return info.param.fixture;
}

class DictionaryLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(DictionaryLoad, StoresEveryLineFeedTerminatedLine) {
    const LoadCase& c = GetParam();
    // The message on stdout is part of what is checked, so it is captured around the load alone.
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start((kFixtures + c.fixture).c_str());
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(out, std::to_string(c.count) + " lines loaded!\n\n");
    EXPECT_EQ(dict->count, c.count);
    EXPECT_EQ(Words(dict), c.words);
}

// A 255-byte read buffer holds 254 characters and the terminating NUL, so this is the largest
// piece a single read can give.
const std::string kA254(254, 'a');
// What is left of the 300 characters after the first piece: 300 - 254 = 46.
const std::string kA46(46, 'a');

// The count follows the line feeds in the file, not the pieces. In long_line the first line uses
// up two of the three places, the b line takes the third, and nothing is left for "tail".
INSTANTIATE_TEST_SUITE_P(
    Fixtures, DictionaryLoad,
    testing::Values(LoadCase{"three_lines", 3, {"apple\n", "banana\n", "cherry\n"}},
                    // the last line has no line feed and is never loaded
                    LoadCase{"no_final_lf", 2, {"apple\n", "banana\n"}},
                    LoadCase{"blank_line", 3, {"apple\n", "\n", "cherry\n"}},
                    LoadCase{"crlf", 2, {"apple\r\n", "banana\r\n"}},
                    // 300 characters split into 254 + 46; "tail" falls off the end
                    LoadCase{"long_line", 3, {kA254, kA46 + "\n", "bbbbbbbbbb\n"}},
                    LoadCase{"one_word", 1, {"zindle\n"}}, LoadCase{"empty", 0, {}},
                    LoadCase{"no_complete_line", 0, {}}),
    FixtureName);

// Root passes every permission check; drop the override for the duration of
// a test so that a read-only file is read-only for us too.
class WithoutDacOverride {
public:
    WithoutDacOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        syscall(SYS_capget, &header_, saved_);
        // Works on a copy, so that saved_ keeps the original sets for the destructor.
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so only the first of the two words changes.
        // Only the effective set is lowered; the permitted set stays, which is what allows the
        // destructor to raise them again.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    // Puts the saved sets back at the end of the scope, also when a failed ASSERT leaves the test
    // early.
    ~WithoutDacOverride() { syscall(SYS_capset, &header_, saved_); }

private:
    // The zeroed pid means the calling thread.
    __user_cap_header_struct header_{};
    // Version 3 of the interface transfers two of these structs, 32 capabilities each, so the
    // array must have two elements.
    __user_cap_data_struct saved_[2]{};
};

TEST(Dictionary, LoadsAReadOnlyWordList) {
    const char* path = "readonly_words";
    {
        std::ofstream file(path, std::ios::binary);
        file << "frost\nember\n";
    }
    ASSERT_EQ(chmod(path, 0444), 0);
    WithoutDacOverride asPlainUser;
    // Establishes the premise: opening for reading and writing fails here, so a load that succeeds
    // cannot depend on write access.
    ASSERT_EQ(std::fopen(path, "rb+"), nullptr) << "the file must really be read-only";

    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start(path);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(out, "2 lines loaded!\n\n");
    EXPECT_EQ(Words(dict), (std::vector<std::string>{"frost\n", "ember\n"}));
}

// Hostile word lists: each loads by the same rules or is refused as missing.
std::string WriteFile(const char* path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // path is returned and can be passed straight to the loader.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The words a 255-byte line read makes of bytes: pieces of at most 254
// characters, each ending at a line feed where one comes in time; one word a
// line feed. Compared as C strings, the way the game reads them.
std::vector<std::string> ExpectedWords(const std::string& bytes) {
    // Counted over the whole input first, because this number limits how many words there can be.
    int lineFeeds = 0;
    for (char c : bytes) {
        lineFeeds += c == '\n' ? 1 : 0;
    }
    std::vector<std::string> words;
    size_t at = 0;
    // Stops at whichever comes first, the word limit or the end of the bytes. For "a\nb" there is
    // one line feed, so "a\n" is taken and "b" is left out.
    while (static_cast<int>(words.size()) < lineFeeds && at < bytes.size()) {
        size_t end = at;
        while (end < bytes.size() && end - at < 254) {
            // The index moves on before the test takes effect, so the line feed belongs to the
            // piece it ends.
            if (bytes[end++] == '\n') {
                break;
            }
        }
        std::string piece = bytes.substr(at, end - at);
        // Cuts the word at its first NUL, or keeps it whole if there is none. The position still
        // moves past the full piece: "ab\0cd\n" gives "ab", and the next word starts after the
        // line feed.
        words.push_back(piece.substr(0, piece.find('\0')));
        at = end;
    }
    return words;
}

TEST(Dictionary, RandomBytesWithNulsLoadByTheLineRules) {
    std::string bytes;
    // A fixed seed and a generator written out here give the same bytes on each run, whatever
    // rand() does on the platform.
    unsigned state = 12345;
    // 65536 bytes with one line feed in 256 on average give about 256 line feeds, with gaps both
    // shorter and longer than the 254 limit.
    for (int i = 0; i < 64 * 1024; ++i) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, since the low bits of a generator of this kind repeat after short
        // periods.
        bytes.push_back(static_cast<char>((state >> 16) & 0xff));
    }
    // Without a NUL in the data the test would pass without covering what it is named for.
    ASSERT_NE(bytes.find('\0'), std::string::npos);
    const std::string path = WriteFile("random_words", bytes);
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start(path.c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(dict, nullptr);
    const std::vector<std::string> expected = ExpectedWords(bytes);
    EXPECT_EQ(dict->count, static_cast<int>(expected.size()));
    EXPECT_EQ(Words(dict), expected);
    char** pool = dictionary_array_random_words(dict, 18);
    ASSERT_NE(pool, nullptr);
    for (int i = 0; i < 18; ++i) {
        // The last byte of each drawn buffer must be NUL, so that reading the word as a string
        // ends inside the buffer whatever bytes the list held.
        EXPECT_EQ(pool[i][kWordBufferSize - 1], '\0') << "draw " << i;
    }
}

TEST(Dictionary, ATenMegabyteLineIsOneWordOf254Characters) {
    const std::string line(10 * 1024 * 1024, 'x');
    testing::internal::CaptureStdout();
    // One line feed allows one word. The first 254 characters fill that place, and the rest of the
    // 10485760 is not loaded.
    Dictionary* dict = dictionary_start(WriteFile("long_words", line + "\n").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1 lines loaded!\n\n");
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(Words(dict), std::vector<std::string>{std::string(254, 'x')});

    testing::internal::CaptureStdout();
    // The same path is written again without the line feed. With no line feed there is room for no
    // word, yet the result is an empty dictionary and not null.
    Dictionary* unfinished = dictionary_start(WriteFile("long_words", line).c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(unfinished, nullptr);
    EXPECT_EQ(unfinished->count, 0);
}

TEST(Dictionary, AFolderIsRefusedAsMissing) {
    // The result is not checked: if the folder is already there, the test can use it as it is.
    mkdir("words_folder", 0755);
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start("words_folder");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(dict, nullptr);
}

TEST(Dictionary, AnUnreadableFileIsRefusedAsMissing) {
    const char* path = "unreadable_words";
    WriteFile(path, "frost\n");
    // The permissions go only after the content is written, and the override is dropped after
    // that, so the load is the one step that meets an unreadable file.
    ASSERT_EQ(chmod(path, 0), 0);
    WithoutDacOverride asPlainUser;
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(dict, nullptr);
}

TEST(Dictionary, MissingFileGivesNoneAndNoMessage) {
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start("no_such_word_list");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(dict, nullptr);
}

// -1 cannot be mistaken for a real number of lines.
TEST(Dictionary, CountLinesWithoutAFileIsMinusOne) {
    EXPECT_EQ(dictionary_count_lines(nullptr), -1);
}

// Words are drawn with repetition, so more can be asked for than the list holds.
TEST(Dictionary, EighteenDrawsFromOneWordAreAllThatWord) {
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start((kFixtures + "one_word").c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(dict, nullptr);
    char** pool = dictionary_array_random_words(dict, 18);
    ASSERT_NE(pool, nullptr);
    for (int i = 0; i < 18; ++i) {
        EXPECT_STREQ(pool[i], "zindle\n") << "draw " << i;
    }
}

TEST(Dictionary, DrawsFollowTheSeededGeneratorOverEveryWord) {
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start((kFixtures + "three_lines").c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(dict, nullptr);
    // Seeded after the load and again after the draws, so the loop below replays the same numbers.
    // This holds only while each draw takes exactly one number from rand().
    std::srand(7);
    char** pool = dictionary_array_random_words(dict, 60);
    std::srand(7);
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 60; ++i) {
        int expected = std::rand() % 3;  // raylib's GetRandomValue(0, 2) over rand()
        seen[expected] = true;
        EXPECT_STREQ(pool[i], dict->words[expected]) << "draw " << i;
    }
    // Shows that the 60 draws reached all three words, so the comparisons above covered the first
    // and the last as well.
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

// An empty list and no list both give null, so a caller has to test the pool before reading from
// it.
TEST(Dictionary, NothingIsDrawnFromAnEmptyList) {
    Dictionary* empty = dictionary_init();
    EXPECT_EQ(dictionary_array_random_words(empty, 18), nullptr);
    EXPECT_EQ(dictionary_array_random_words(nullptr, 18), nullptr);
}

TEST(Dictionary, BuiltinListHoldsPlainLineFeedTerminatedWords) {
    Dictionary* dict = dictionary_builtin();
    ASSERT_GT(dict->count, 0);
    for (const std::string& word : Words(dict)) {
        // At least one letter and the line feed; this also makes the call to back() below valid.
        ASSERT_GE(word.size(), 2u);
        EXPECT_EQ(word.back(), '\n');
        // Stops before the last character, which is the line feed checked above.
        for (size_t i = 0; i + 1 < word.size(); ++i) {
            EXPECT_TRUE(word[i] >= 'a' && word[i] <= 'z') << word;
        }
    }
}
}  // namespace
