// The word list: loading the fixture files, the read-only file, missing and
// empty files, and random draws.
#include "words/dict.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <locale.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {
const std::string kFixtures = std::string(TEST_FIXTURE_DIR) + "/typist/";

std::vector<std::string> Words(const Dictionary* dict) {
    std::vector<std::string> words;
    for (int i = 0; i < dict->count; ++i) {
        words.emplace_back(dict->words[i]);
    }
    return words;
}

struct LoadCase {
    const char* fixture;  // also the case's name
    int lines;            // line feeds, as the game reports them
    std::vector<std::string> words;
};

// A failing case names its fixture instead of dumping the row's bytes.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.fixture;
}

std::string FixtureName(const testing::TestParamInfo<LoadCase>& info) {
    return info.param.fixture;
}

class DictionaryLoad : public testing::TestWithParam<LoadCase> {};

TEST_P(DictionaryLoad, StoresEveryLineFeedTerminatedLine) {
    const LoadCase& c = GetParam();
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start((kFixtures + c.fixture).c_str());
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(out, std::to_string(c.lines) + " lines loaded!\n\n");
    EXPECT_EQ(dict->count, static_cast<int>(c.words.size()));
    EXPECT_EQ(Words(dict), c.words);
}

const std::string kA254(254, 'a');
const std::string kA46(46, 'a');

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DictionaryLoad,
    testing::Values(LoadCase{"three_lines", 3, {"apple\n", "banana\n", "cherry\n"}},
                    // the last line has no line feed and is never loaded
                    LoadCase{"no_final_lf", 2, {"apple\n", "banana\n"}},
                    LoadCase{"blank_line", 3, {"apple\n", "\n", "cherry\n"}},
                    LoadCase{"crlf", 2, {"apple\r\n", "banana\r\n"}},
                    // 300 characters split into 254 + 46, and the lines after
                    // them all stay: the words are not capped at the line feeds
                    LoadCase{"long_line", 3, {kA254, kA46 + "\n", "bbbbbbbbbb\n", "tail\n"}},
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
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        syscall(SYS_capset, &header_, lowered);
    }
    ~WithoutDacOverride() { syscall(SYS_capset, &header_, saved_); }

private:
    __user_cap_header_struct header_{};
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
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// A line a player can type, as the C library reads UTF-8 (an oracle of its
// own, apart from the loader's decoder): well-formed, no control character.
bool TypeableByTheCLibrary(const std::string& line) {
    std::string text = line.substr(0, line.size() - 1);  // the line feed
    if (!text.empty() && text.back() == '\r') {
        text.pop_back();
    }
    if (text.find('\0') != std::string::npos) {
        return false;
    }
    locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    locale_t saved = uselocale(utf8);
    std::mbstate_t state{};
    const char* at = text.c_str();
    std::vector<wchar_t> wide(text.size() + 1);
    const size_t count = std::mbsrtowcs(wide.data(), &at, wide.size(), &state);
    bool typeable = count != static_cast<size_t>(-1);
    for (size_t i = 0; typeable && i < count; ++i) {
        typeable =
            !std::iswcntrl(static_cast<wint_t>(wide[i])) && (wide[i] < 0xD800 || wide[i] > 0xDFFF);
    }
    uselocale(saved);
    freelocale(utf8);
    return typeable;
}

// Random bytes, NULs and all: what loads are lines of the file that can be
// typed, in file order, and every such line before the first one too long
// for a word is there.
TEST(Dictionary, RandomBytesLoadOnlyTypeableLines) {
    std::string bytes;
    unsigned state = 12345;
    for (int i = 0; i < 64 * 1024; ++i) {
        state = state * 1103515245u + 12345u;
        // mostly ASCII letters and line feeds, some bytes of any value
        const unsigned pick = (state >> 16) & 0xff;
        bytes.push_back(pick < 16    ? '\n'
                        : pick < 200 ? static_cast<char>('a' + pick % 26)
                                     : static_cast<char>((state >> 8) & 0xff));
    }
    ASSERT_NE(bytes.find('\0'), std::string::npos);
    const std::string path = WriteFile("random_words", bytes);
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start(path.c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(dict, nullptr);
    std::vector<std::string> lines;
    for (size_t at = 0, end = 0; (end = bytes.find('\n', at)) != std::string::npos; at = end + 1) {
        lines.push_back(bytes.substr(at, end - at + 1));
    }
    std::vector<std::string> typeable;
    for (const std::string& line : lines) {
        if (TypeableByTheCLibrary(line)) {
            typeable.push_back(line);
        }
    }
    ASSERT_GT(typeable.size(), 10u);
    ASSERT_LT(typeable.size(), lines.size() - 10);
    EXPECT_EQ(Words(dict), typeable) << "no line here is longer than a word";
    EXPECT_EQ(dictionary_left_out(dict), static_cast<int>(lines.size() - typeable.size()));
    char** pool = dictionary_array_random_words(dict, 18);
    ASSERT_NE(pool, nullptr);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(pool[i][kWordBufferSize - 1], '\0') << "draw " << i;
    }
}

// A line far longer than a word is cut into words of 254 characters, and
// the lines after it are all there still.
TEST(Dictionary, ATenMegabyteLineIsCutIntoWordsAndTheLinesAfterItStay) {
    constexpr size_t kLineBytes = 10 * 1024 * 1024;
    constexpr size_t kPiece = kWordBufferSize - 1;
    const std::string line(kLineBytes, 'x');
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start(WriteFile("long_words", line + "\nalpha\nbeta\n").c_str());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "3 lines loaded!\n\n");
    ASSERT_NE(dict, nullptr);
    const std::vector<std::string> words = Words(dict);
    const size_t pieces = (kLineBytes + 1 + kPiece - 1) / kPiece;  // the line feed too
    ASSERT_EQ(words.size(), pieces + 2);
    EXPECT_EQ(words[0], std::string(kPiece, 'x'));
    EXPECT_EQ(words[pieces - 1], std::string(kLineBytes - (pieces - 1) * kPiece, 'x') + "\n");
    EXPECT_EQ(words[pieces], "alpha\n");
    EXPECT_EQ(words[pieces + 1], "beta\n");

    testing::internal::CaptureStdout();
    Dictionary* unfinished = dictionary_start(WriteFile("long_words", line).c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(unfinished, nullptr);
    EXPECT_EQ(unfinished->count, 0);
}

TEST(Dictionary, AFolderIsRefusedAsMissing) {
    mkdir("words_folder", 0755);
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start("words_folder");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(dict, nullptr);
}

TEST(Dictionary, AnUnreadableFileIsRefusedAsMissing) {
    const char* path = "unreadable_words";
    WriteFile(path, "frost\n");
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

TEST(Dictionary, CountLinesWithoutAFileIsMinusOne) {
    EXPECT_EQ(dictionary_count_lines(nullptr), -1);
}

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
    std::srand(7);
    char** pool = dictionary_array_random_words(dict, 60);
    std::srand(7);
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 60; ++i) {
        int expected = std::rand() % 3;  // raylib's GetRandomValue(0, 2) over rand()
        seen[expected] = true;
        EXPECT_STREQ(pool[i], dict->words[expected]) << "draw " << i;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST(Dictionary, NothingIsDrawnFromAnEmptyList) {
    Dictionary* empty = dictionary_init();
    EXPECT_EQ(dictionary_array_random_words(empty, 18), nullptr);
    EXPECT_EQ(dictionary_array_random_words(nullptr, 18), nullptr);
}

TEST(Dictionary, BuiltinListHoldsPlainLineFeedTerminatedWords) {
    Dictionary* dict = dictionary_builtin();
    ASSERT_GT(dict->count, 0);
    for (const std::string& word : Words(dict)) {
        ASSERT_GE(word.size(), 2u);
        EXPECT_EQ(word.back(), '\n');
        for (size_t i = 0; i + 1 < word.size(); ++i) {
            EXPECT_TRUE(word[i] >= 'a' && word[i] <= 'z') << word;
        }
    }
}

// UTF-8 lists: a byte-order mark, lines that cannot be typed, the cut of a
// long line. Each row is written to a file and loaded as the game loads it.
struct Utf8Case {
    const char* name;
    std::string bytes;
    int lines;  // "%d lines loaded!": the line feeds, as always
    std::vector<std::string> words;
    int notUtf8;
    int control;
    int untypeable = 0;
};

void PrintTo(const Utf8Case& c, std::ostream* out) {
    *out << c.name;
}

std::string Utf8CaseName(const testing::TestParamInfo<Utf8Case>& info) {
    return info.param.name;
}

class DictionaryUtf8 : public testing::TestWithParam<Utf8Case> {};

TEST_P(DictionaryUtf8, KeepsTheLinesThatCanBeTypedAndCountsTheOthers) {
    const Utf8Case& c = GetParam();
    const std::string path = std::string("utf8_") + c.name;
    {
        std::ofstream out(path, std::ios::binary);
        out << c.bytes;
    }
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start(path.c_str());
    const std::string out = testing::internal::GetCapturedStdout();
    std::remove(path.c_str());
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(out, std::to_string(c.lines) + " lines loaded!\n\n");
    EXPECT_EQ(Words(dict), c.words);
    EXPECT_EQ(dict->leftOutNotUtf8, c.notUtf8);
    EXPECT_EQ(dict->leftOutControl, c.control);
    EXPECT_EQ(dict->leftOutUntypeable, c.untypeable);
    EXPECT_EQ(dictionary_left_out(dict), c.notUtf8 + c.control + c.untypeable);
}

const std::string kBom = "\xef\xbb\xbf";
const std::string kA253(253, 'a');
const std::string kAe = "\xc3\xa4";  // ä, two bytes

INSTANTIATE_TEST_SUITE_P(
    Lists, DictionaryUtf8,
    testing::Values(
        Utf8Case{"plain_utf8",
                 "gr\xc3\xbcn\nStra\xc3\x9f"
                 "e\n\xcf\x83\xce\xbf\xcf\x86\xce\xaf\xce\xb1\n",
                 3,
                 {"gr\xc3\xbcn\n",
                  "Stra\xc3\x9f"
                  "e\n",
                  "\xcf\x83\xce\xbf\xcf\x86\xce\xaf\xce\xb1\n"},
                 0,
                 0},
        Utf8Case{"byte_order_mark",
                 kBom + "\xc3\xa9t\xc3\xa9\nneige\n",
                 2,
                 {"\xc3\xa9t\xc3\xa9\n", "neige\n"},
                 0,
                 0},
        Utf8Case{"byte_order_mark_and_crlf",
                 kBom + "\xd1\x81\xd0\xbd\xd0\xb5\xd0\xb3\r\nok\r\n",
                 2,
                 {"\xd1\x81\xd0\xbd\xd0\xb5\xd0\xb3\r\n", "ok\r\n"},
                 0,
                 0},
        Utf8Case{"only_a_byte_order_mark", kBom, 0, {}, 0, 0},
        Utf8Case{"not_utf8",
                 "ok\n\xff\xfe\nLatin-1 gr\xfcn\ncut\xc3\n\xed\xa0\x80\nfine\n",
                 6,
                 {"ok\n", "fine\n"},
                 4,
                 0},
        Utf8Case{"control_characters",
                 std::string("tab\there\nok\nnul") + '\0' +
                     "x\nesc\x1b\ndel\x7f\nnel\xc2\x85\n"
                     "mid\rdle\nend\n",
                 8,
                 {"ok\n", "end\n"},
                 0,
                 6},
        Utf8Case{"both_kinds_count_once_a_line", "a\t\xff\nb\n", 2, {"b\n"}, 0, 1},
        // 253 a's and an ä at bytes 253 and 254: the piece ends before the ä,
        // the next piece starts with it; the line after the long one stays.
        Utf8Case{
            "cut_inside_a_character", kA253 + kAe + "b\nz\n", 2, {kA253, kAe + "b\n", "z\n"}, 0, 0},
        // A long line that cannot be typed goes whole, all its pieces, and
        // the lines after it stay.
        Utf8Case{"long_line_left_out_whole",
                 kA253 + kAe + std::string(100, 'b') + "\xff\nz\nq\n",
                 3,
                 {"z\n", "q\n"},
                 1,
                 0},
        // Nor is a carriage return parted from its line feed.
        Utf8Case{"cut_before_crlf", kA253 + "\r\nz\n", 2, {kA253, "\r\n", "z\n"}, 0, 0},
        Utf8Case{"nothing_typeable", "\xff\n\x01\n", 2, {}, 1, 1},
        // Saved decomposed (NFD), as macOS saves: composed as a layout types
        // it. u + U+0308, e + U+0301 (with a Windows line end), A + U+030A.
        Utf8Case{"decomposed_accents_are_composed",
                 "gru\xcc\x88n\ncafe\xcc\x81\r\nA\xcc\x8a\n",
                 3,
                 {"gr\xc3\xbcn\n", "caf\xc3\xa9\r\n", "\xc3\x85\n"},
                 0,
                 0},
        // A combining mark with nothing to compose with stays, and is typed
        // as the layout's dead key or compose sequence leaves it.
        Utf8Case{"a_lone_combining_mark_stays", "q\xcc\x88\n", 1, {"q\xcc\x88\n"}, 0, 0},
        // Characters no key types: zero-width space, a byte-order mark inside
        // the file, soft hyphen, the two direction marks, line and paragraph
        // separators, an unassigned code point (U+0378), private use (U+E000,
        // U+F0000), a noncharacter (U+FFFF).
        Utf8Case{"characters_no_key_types",
                 "zero\xe2\x80\x8bwidth\n\xef\xbb\xbf"
                 "bom\nsoft\xc2\xadhyphen\nltr\xe2\x80\x8e\nrtl\xe2\x80\x8f\n"
                 "line\xe2\x80\xa8sep\npara\xe2\x80\xa9sep\nunassigned\xcd\xb8\n"
                 "private\xee\x80\x80\nplane15\xf3\xb0\x80\x80\nnon\xef\xbf\xbf\nkept\n",
                 12,
                 {"kept\n"},
                 0,
                 0,
                 11},
        // Each line counts once, under the first problem met.
        Utf8Case{"untypeable_after_control_counts_as_control",
                 "a\t\xe2\x80\x8b\nb\xe2\x80\x8b\t\nc\n",
                 3,
                 {"c\n"},
                 0,
                 2}),
    Utf8CaseName);

// The shipped list is ASCII: every line loads as it is, nothing is left out.
TEST(DictionaryUtf8Shipped, TheShippedListLoadsAsItIs) {
    const std::string path = std::string(TEST_DATA_DIR) + "/words";
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line + "\n");
    }
    testing::internal::CaptureStdout();
    Dictionary* dict = dictionary_start(path.c_str());
    testing::internal::GetCapturedStdout();
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dictionary_left_out(dict), 0);
    EXPECT_EQ(Words(dict), lines);
}
}  // namespace
