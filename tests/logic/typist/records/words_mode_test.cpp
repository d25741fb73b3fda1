// The remembered words mode: read back as written, All without a file, and
// All with one warning for a file that names no mode.
#include "records/words_mode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>

#include "test_files.h"

namespace {
TEST(WordsModeFile, ReadBackAsWrittenAndAllOtherwise) {
    char pattern[] = "/tmp/typist_words_mode_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const std::string path = folder + "/" + kWordsModeFileName;
    std::string warning;
    EXPECT_EQ(WordsMode_Load(path, &warning), WordsMode::kAll);
    EXPECT_TRUE(warning.empty()) << "no file is a first run";

    // Weak keys goes first because All is also the answer without a file, so only weak keys proves
    // that the saved text was read. Saving All next shows that a save replaces the earlier mode.
    for (WordsMode mode : {WordsMode::kWeakKeys, WordsMode::kAll}) {
        ASSERT_TRUE(WordsMode_Save(path, mode));
        EXPECT_EQ(ReadAll(path), std::string(WordsMode_Name(mode)) + "\n");
        EXPECT_EQ(WordsMode_Load(path, &warning), mode);
        EXPECT_TRUE(warning.empty());
    }
    struct Row {
        const char* text;
        WordsMode mode;
        bool warns;
    };
    // Case and the line end, CR LF included, do not matter, but the name must be whole: "Weak"
    // falls back to All with a warning.
    const Row rows[] = {
        {"weak keys\r\n", WordsMode::kWeakKeys, false},
        {"Weak keys", WordsMode::kWeakKeys, false},
        {"ALL\n", WordsMode::kAll, false},
        {"Weak\n", WordsMode::kAll, true},
        {"", WordsMode::kAll, true},
    };
    for (const Row& row : rows) {
        WriteAll(path, row.text);
        // Emptied for each row, or a warning from one row would count for the next.
        warning.clear();
        EXPECT_EQ(WordsMode_Load(path, &warning), row.mode) << row.text;
        EXPECT_EQ(!warning.empty(), row.warns) << row.text;
    }
    // A save into a folder that does not exist reports failure.
    EXPECT_FALSE(WordsMode_Save(folder + "/missing/" + kWordsModeFileName, WordsMode::kAll));
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
}
}  // namespace
