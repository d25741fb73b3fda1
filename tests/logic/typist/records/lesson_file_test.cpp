// The lesson file: read back as written per list, damaged rows and files
// not ours, a named pipe in its place, the merge that keeps another game's
// letters, and two processes writing it at once.
#include "records/lesson_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "test_files.h"

namespace {
// Makes a new, empty directory for each call, so no two tests share a lesson file. mkdtemp writes
// the final name over the X's in the local array, and the return copies it into a string before
// the array goes out of scope. The check is an EXPECT because an ASSERT returns without a value
// and cannot stand in a function that returns a string.
std::string Folder() {
    char pattern[] = "/tmp/typist_lesson_XXXXXX";
    EXPECT_NE(mkdtemp(pattern), nullptr);
    return pattern;
}

// Builds the record a game would hand to the save. A focus of 0 stands for no focus letter and is
// written as "-" in the file.
LessonRecord Record(const std::string& list, std::vector<int> letters, int focus, int target) {
    LessonRecord record;
    record.list = list;
    record.letters = std::move(letters);
    record.focus = focus;
    record.targetWpm = target;
    return record;
}
}  // namespace

TEST(LessonFile, EachListReadsBackAsWritten) {
    const std::string path = Folder() + "/" + kLessonFileName;
    LessonRecord record;
    std::string warning;
    // A missing file gives false with the warning left empty, so a caller tells a first run from a
    // damaged file by the warning, not by the result alone.
    EXPECT_FALSE(LessonFile_Load(path, "words", &record, &warning));
    EXPECT_TRUE(warning.empty()) << "no file is a first run";
    // The empty braces are the letters closed by hand, none here.
    ASSERT_TRUE(LessonFile_Save(path, Record("words", {'e', 'n', 'k'}, 'k', 40), {}, &warning));
    ASSERT_TRUE(LessonFile_Save(path, Record("/usr/share/dict/russian", {0x0441, 0x043D}, 0, 35),
                                {}, &warning));
    // The second save adds its row below the first and leaves the first as it was. Letters keep
    // the order they were given in and are not sorted: e, n, k become U+0065 U+006E U+006B. The
    // second row's focus of 0 shows as "-".
    EXPECT_EQ(ReadAll(path), std::string(kLessonHeader) +
                                 "\nwords\tU+0065 U+006E U+006B\tU+006B\t40\n"
                                 "/usr/share/dict/russian\tU+0441 U+043D\t-\t35\n");
    ASSERT_TRUE(LessonFile_Load(path, "words", &record, &warning));
    EXPECT_EQ(record.letters, (std::vector<int>{'e', 'n', 'k'}));
    EXPECT_EQ(record.focus, 'k');
    EXPECT_EQ(record.targetWpm, 40);
    ASSERT_TRUE(LessonFile_Load(path, "/usr/share/dict/russian", &record, &warning));
    EXPECT_EQ(record.letters, (std::vector<int>{0x0441, 0x043D}));
    EXPECT_EQ(record.focus, 0);
    // The file is good but has no row for this list, which counts as nothing remembered yet, not
    // as damage.
    EXPECT_FALSE(LessonFile_Load(path, "other", &record, &warning));
    EXPECT_TRUE(warning.empty()) << warning;
    // access succeeds only if the name exists, so a nonzero result shows that no ".new" file stays
    // beside the lesson file after the saves.
    EXPECT_NE(access((path + ".new").c_str(), F_OK), 0);
}

TEST(LessonFile, DamagedRowsAndOtherFilesAreLeftAsTheyAre) {
    const std::string folder = Folder();
    const std::string path = folder + "/" + kLessonFileName;
    const std::string header = std::string(kLessonHeader) + "\n";
    // Each row gives the whole file, whether the list "words" is found in it and whether loading
    // warns. The crlf row cuts the header's own line feed off before adding "\r\n", so the header
    // line ends that way too. U+11FFFF is one of the refused letters because code points end at
    // U+10FFFF.
    const struct {
        const char* name;
        std::string text;
        bool found;
        bool warns;
    } cases[] = {
        {"good", header + "words\tU+0065\t-\t35\n", true, false},
        {"crlf", header.substr(0, header.size() - 1) + "\r\nwords\tU+0065\t-\t35\r\n", true, false},
        {"too many fields", header + "words\tU+0065\t-\t35\tx\n", false, true},
        {"a letter that is no code point", header + "words\tU+11FFFF\t-\t35\n", false, true},
        {"a letter in hex of another case", header + "words\tu+0065\t-\t35\n", false, true},
        {"a target past its bound", header + "words\tU+0065\t-\t99999999999\n", false, true},
        {"a negative target", header + "words\tU+0065\t-\t-5\n", false, true},
        {"another file", "date\tpace\nwords\tU+0065\t-\t35\n", false, true},
    };
    for (const auto& c : cases) {
        WriteAll(path, c.text);
        // Record and warning are new for each case, so text left by one damaged row cannot pass
        // for the next row's warning.
        LessonRecord record;
        std::string warning;
        EXPECT_EQ(LessonFile_Load(path, "words", &record, &warning), c.found) << c.name;
        EXPECT_EQ(!warning.empty(), c.warns) << c.name << ": " << warning;
    }
    // A file that is not ours is never written over.
    WriteAll(path, "date\tpace\n");
    std::string warning;
    // The first line is not the lesson header, so the save must fail, say so in the warning and
    // leave the bytes unchanged.
    EXPECT_FALSE(LessonFile_Save(path, Record("words", {'e'}, 0, 35), {}, &warning));
    EXPECT_NE(warning.find("not remembered"), std::string::npos) << warning;
    EXPECT_EQ(ReadAll(path), "date\tpace\n");
}

TEST(LessonFile, ANamedPipeInItsPlaceNeitherBlocksNorIsReplaced) {
    const std::string path = Folder() + "/" + kLessonFileName;
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    // Both flags start as true, so finding them false afterwards proves that the load and the save
    // ran and each reported failure.
    bool loaded = true;
    bool saved = true;
    std::string loadWarning;
    std::string saveWarning;
    // Opening a pipe for reading normally waits until something opens it for writing, so a plain
    // open in either call could hang the game here.
    EXPECT_TRUE(ReturnsBesideAPipe(path, [&] {
        LessonRecord record;
        loaded = LessonFile_Load(path, "words", &record, &loadWarning);
        saved = LessonFile_Save(path, Record("words", {'e'}, 0, 35), {}, &saveWarning);
    }));
    EXPECT_FALSE(loaded);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(loadWarning.empty());
    EXPECT_FALSE(saveWarning.empty());
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

TEST(LessonFile, AnotherGamesLettersStayOpenUnlessClosedByHand) {
    const std::string path = Folder() + "/" + kLessonFileName;
    std::string warning;
    // The other game opened k and q meanwhile.
    ASSERT_TRUE(LessonFile_Save(path, Record("words", {'e', 'n', 'k', 'q'}, 0, 35), {}, &warning));
    // This game opened t and, by hand, closed q.
    ASSERT_TRUE(LessonFile_Save(path, Record("words", {'e', 'n', 't'}, 't', 50), {'q'}, &warning));
    LessonRecord record;
    ASSERT_TRUE(LessonFile_Load(path, "words", &record, &warning));
    // The saved game's own letters come first, in its order, then those only the file had. From e
    // n k q on file and e n t in this game, k is added after t, while q stays out because it was
    // named as closed by hand.
    EXPECT_EQ(record.letters, (std::vector<int>{'e', 'n', 't', 'k'}));
    // Focus and target are not merged: the later save's t and 50 replace the earlier 0 and 35.
    EXPECT_EQ(record.focus, 't');
    EXPECT_EQ(record.targetWpm, 50);
}

TEST(LessonFile, TwoProcessesWritingAtOnceKeepEachOthersLetters) {
    const std::string path = Folder() + "/" + kLessonFileName;
    constexpr int kRounds = 60;
    // Each process opens letters of its own, one at a time, on the same list
    // and on a list of its own; what it holds in memory never has the
    // other's letters, so only the merge under the lock keeps them.
    const int base[2] = {'a', 'A' + 0x0400};  // Latin and Cyrillic ranges
    EXPECT_TRUE(RunTogether(2, [&](int who) {
        // The inner function copies who, a parameter that is gone once the outer lambda returns.
        // The path and base are taken by reference because they live until the test ends.
        return std::function<bool()>([&path, &base, who] {
            std::vector<int> letters;
            bool ok = true;
            for (int i = 0; i < kRounds; ++i) {
                // Rounds 0 to 59 give one process 0x61 to 0x9C and the other 0x441 to 0x47C. The
                // ranges do not overlap, so no letter of one can hide the loss of a letter of the
                // other.
                letters.push_back(base[who] + i);
                std::string warning;
                // The save stands before "&& ok", so it still runs after an earlier failure, and
                // one failure keeps ok false to the end.
                ok = LessonFile_Save(path, Record("shared", letters, 0, 35), {}, &warning) && ok;
                ok = LessonFile_Save(path, Record("own" + std::to_string(who), letters, 0, 35), {},
                                     &warning) &&
                     ok;
            }
            return ok;
        });
    })) << "a save failed";
    LessonRecord record;
    std::string warning;
    ASSERT_TRUE(LessonFile_Load(path, "shared", &record, &warning)) << warning;
    // All 2 x 60 = 120 letters must be there; a save that overwrote the row with its own letters
    // would leave fewer.
    EXPECT_EQ(record.letters.size(), static_cast<size_t>(2 * kRounds));
    for (int child = 0; child < 2; ++child) {
        ASSERT_TRUE(LessonFile_Load(path, "own" + std::to_string(child), &record, &warning));
        // A list written by one process holds just its own 60 letters, so the merge does not mix
        // rows of different lists.
        EXPECT_EQ(record.letters.size(), static_cast<size_t>(kRounds));
    }
}
