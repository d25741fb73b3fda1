// The options' keys in typist's settings file: read with a warning for a
// damaged value, written into the file keeping the sound's keys and any line
// not ours, only the changed keys rewritten, and a pipe in the file's place
// never waited on.
#include "records/options_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "test_files.h"

namespace {
TEST(OptionsFile, ParsedWithAWarningForEachDamagedValue) {
    // The options are what parsing must give even when a value is damaged: the bad value is passed
    // over, and the option keeps its default unless another line sets it.
    struct Row {
        const char* text;
        SavedOptions options;
        size_t warnings;
    };
    const std::string longPath(kOptionsPathMost + 1, 'x');
    // The row below keeps only a pointer into this text, so the string needs a name and must
    // outlive the loop; a temporary would leave the pointer dangling. Its path is one character
    // over the bound, the shortest that must be refused.
    const std::string longLine = "word_list=" + longPath + "\n";
    // "built-in" and "auto" both read as an empty string, the same as a missing key. Warnings are
    // counted per damaged value, not per key: full_screen=yes and full_screen=2 give two. A key
    // given twice with good values is no damage, and the last one wins, here /two.
    const Row rows[] = {
        {"", {"", false, ""}, 0},
        {"word_list=/usr/share/dict/ngerman\nfull_screen=1\n",
         {"/usr/share/dict/ngerman", true, ""},
         0},
        {"word_list=built-in\r\nfull_screen=0\r\n", {"", false, ""}, 0},
        {"volume=70\nghost=on\nnote\n", {"", false, ""}, 0},
        {"word_list=\n", {"", false, ""}, 1},
        {"word_list=/a\tb\n", {"", false, ""}, 1},
        {longLine.c_str(), {"", false, ""}, 1},
        {"full_screen=yes\nfull_screen=2\n", {"", false, ""}, 2},
        {"word_list=/one\nword_list=/two\n", {"/two", false, ""}, 0},
        {"language=pt_BR\n", {"", false, "pt_BR"}, 0},
        {"language=auto\nfull_screen=1\n", {"", true, ""}, 0},
        {"language=\nlanguage=../../etc\nlanguage=de DE\n", {"", false, ""}, 3},
        {"language=abcdefghijklmnopq\n", {"", false, ""}, 1},
    };
    for (const Row& row : rows) {
        // A new list for each row, so the count below is that row's alone.
        std::vector<std::string> warnings;
        EXPECT_EQ(OptionsFile_Parse(row.text, "settings.txt", &warnings), row.options) << row.text;
        EXPECT_EQ(warnings.size(), row.warnings) << row.text;
    }
}

TEST(OptionsFile, MergeKeepsOtherLinesAndRewritesOnlyWhatChanged) {
    struct Row {
        const char* name;
        const char* text;
        SavedOptions options;
        // Selects the keys the merge may write; the values in options for the other keys are
        // ignored.
        unsigned changed;
        const char* merged;
    };
    // A selected key is rewritten where it stands, or added at the end if the text lacks it. In
    // the row about another game, only the word list is selected: full_screen=1 stays although the
    // options say false, and word_list=built-in is added after it. In the last row the first
    // full_screen line becomes 0, the second is dropped and x=y keeps its place.
    const Row rows[] = {
        {"a first save",
         "",
         {"/usr/share/dict/french", true, ""},
         kOptionsAll,
         "word_list=/usr/share/dict/french\nfull_screen=1\nlanguage=auto\n"},
        {"the language chosen in place, the system's written as auto",
         "volume=70\nlanguage=de\nword_list=/d/x\n",
         {"", false, "ru"},
         kOptionLanguage,
         "volume=70\nlanguage=ru\nword_list=/d/x\n"},
        {"back to the system's language",
         "language=ru\n",
         {"", false, ""},
         kOptionLanguage,
         "language=auto\n"},
        {"the sound's keys and a later version's stay in their places",
         "volume=70\nword_list=built-in\nlanguage=de\n",
         {"/d/ngerman", true, ""},
         kOptionWordList,
         "volume=70\nword_list=/d/ngerman\nlanguage=de\n"},
        {"an unchanged key keeps what another game wrote",
         "full_screen=1\n",
         {"", false, ""},
         kOptionWordList,
         "full_screen=1\nword_list=built-in\n"},
        {"a key said twice is said once",
         "full_screen=1\nx=y\nfull_screen=1\n",
         {"", false, ""},
         kOptionFullScreen,
         "full_screen=0\nx=y\n"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(OptionsFile_Merge(row.text, row.options, row.changed), row.merged) << row.name;
    }
}

// Gives each test a directory of its own, with a path in it where no settings file exists until
// the test makes one.
class OptionsFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_options_XXXXXX";
        // A failed ASSERT in SetUp makes the test body be skipped, so no test runs with an empty
        // folder name.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/" + kOptionsFileName;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0); }
    std::string folder;
    std::string path;
};

TEST_F(OptionsFileOnDisk, SavedAndReadBack) {
    std::vector<std::string> warnings;
    // Loading without a file gives the default options and no warning.
    EXPECT_EQ(OptionsFile_Load(path, &warnings), SavedOptions{});
    EXPECT_TRUE(warnings.empty()) << "no file is a first run";
    WriteAll(path, "volume=40\nmute=1\n");
    const SavedOptions chosen{"/usr/share/dict/american-english", true, "de"};
    ASSERT_TRUE(OptionsFile_Save(path, chosen, kOptionsAll));
    // The two sound lines stay first and unchanged, and the three option keys, none of them in the
    // file before, follow in a fixed order: word list, full screen, language.
    EXPECT_EQ(ReadAll(path), "volume=40\nmute=1\nword_list=/usr/share/dict/american-english\n"
                             "full_screen=1\nlanguage=de\n");
    EXPECT_EQ(OptionsFile_Load(path, &warnings), chosen);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(OptionsFileOnDisk, APipeInTheFilesPlaceIsNotWaitedOn) {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    std::vector<std::string> warnings;
    // Starts as true, so the false expected below can only come from the save itself.
    bool saved = true;
    EXPECT_TRUE(ReturnsBesideAPipe(path, [&] {
        EXPECT_EQ(OptionsFile_Load(path, &warnings), SavedOptions{});
        saved = OptionsFile_Save(path, SavedOptions{"/x", true, ""}, kOptionsAll);
    }));
    // The one warning comes from the load; the save is given no list to add to and reports failure
    // through its result alone.
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_FALSE(saved);
    struct stat status {};
    // lstat looks at the name itself without following a link, so the check holds only if the pipe
    // itself is still in the file's place.
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode)) << "the pipe is left alone";
}
}  // namespace
