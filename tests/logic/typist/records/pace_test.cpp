// The named paces, Left and Right on the menu, and the pace remembered
// between runs, which --speed overrides for one run without changing it.
#include "records/pace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "records/results.h"
#include "records/storage.h"
#include "screens/menu.h"
#include "shell/command_line.h"
#include "shell/session.h"
#include "test_files.h"

namespace {
TEST(Paces, TheDesignsPaceIsNamedAfterTheGameAndTheFastest) {
    EXPECT_STREQ(Pace_Name(kDesignPaceStep), "Zindle");
    EXPECT_EQ(kDesignPaceStep, 25);
    EXPECT_EQ(kPaces[kPaceCount - 1].step, kDesignPaceStep);
    for (int i = 1; i < kPaceCount; ++i) {
        EXPECT_LT(kPaces[i - 1].step, kPaces[i].step);
    }
    EXPECT_STREQ(Pace_Name(12), "Custom");
}

TEST(Paces, LeftIsSlowerAndRightFasterStoppingAtTheEnds) {
    struct Row {
        int from;
        int slower;
        int faster;
    };
    const Row rows[] = {
        {4, 4, 8},     // the slowest stays
        {8, 4, 15},    //
        {15, 8, 25},   //
        {25, 15, 25},  // the design's pace is the fastest offered
        {12, 8, 15},   // a --speed between two paces goes to its neighbours
        {1, 1, 4},     //
        {70, 25, 70},  // above every named pace: Right keeps it
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Pace_Slower(row.from), row.slower) << row.from;
        EXPECT_EQ(Pace_Faster(row.from), row.faster) << row.from;
    }
}

class RememberedPace : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_pace_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        Storage_SetDirectory(folder_.c_str());
        path_ = Storage_Path(kPaceFileName);
    }
    void TearDown() override {
        Storage_SetDirectory(".");
        Menu_SetPace(kDesignPaceStep, nullptr);
        ASSERT_EQ(std::system(("rm -rf '" + folder_ + "'").c_str()), 0);
    }
    std::string folder_;
    std::string path_;
};

TEST_F(RememberedPace, TheFileNamesThePace) {
    struct Row {
        const char* contents;  // null: no file
        int step;
        bool warns;
    };
    // clang-format off
    const Row rows[] = {
        {nullptr, 25, false},  // a first run plays the designed game
        {"Learner\n", 4, false},
        {"average", 8, false},  // case and the line feed do not matter
        {"FAST\r\n", 15, false},
        {"Zindle\n", 25, false},
        {"Turbo\n", 25, true},
        {"", 25, true},
        {"Custom\n", 25, true},
        {"4\n", 25, true},  // a step is not a name
    };
    // clang-format on
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contents == nullptr ? "(no file)" : row.contents);
        std::remove(path_.c_str());
        if (row.contents != nullptr) {
            WriteAll(path_, row.contents);
        }
        std::string warning;
        EXPECT_EQ(Pace_Load(path_, &warning), row.step);
        EXPECT_EQ(!warning.empty(), row.warns) << warning;
    }
}

TEST_F(RememberedPace, OnlyNamedPacesAreSaved) {
    for (const Pace& pace : kPaces) {
        ASSERT_TRUE(Pace_Save(path_, pace.step));
        EXPECT_EQ(ReadAll(path_), std::string(pace.name) + "\n");
        EXPECT_EQ(Pace_Load(path_, nullptr), pace.step);
    }
    EXPECT_FALSE(Pace_Save(path_, 12));
    EXPECT_EQ(ReadAll(path_), "Zindle\n");
    EXPECT_FALSE(Pace_Save(folder_ + "/missing/pace.txt", 4));
}

// A named pipe in the file's place: start-up goes on at once at the
// design's pace, with a warning, and the pipe is not replaced.
TEST_F(RememberedPace, ANamedPipeInTheFilesPlaceNeitherBlocksNorIsReplaced) {
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    int step = 0;
    std::string warning;
    ASSERT_TRUE(ReturnsBesideAPipe(path_, [&] { step = Pace_Load(path_, &warning); }))
        << "reading the pace waited on the pipe";
    EXPECT_EQ(step, kDesignPaceStep);
    EXPECT_NE(warning.find("not a plain file"), std::string::npos) << warning;
    bool saved = true;
    ASSERT_TRUE(ReturnsBesideAPipe(path_, [&] { saved = Pace_Save(path_, 4); }));
    EXPECT_FALSE(saved);
    struct stat status {};
    ASSERT_EQ(lstat(path_.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}

// Left or Right on the menu, as one frame's input.
void MenuFrame(bool left, bool right) {
    MenuInput input{};
    input.left = left;
    input.right = right;
    testing::internal::CaptureStdout();
    Menu_Step(input);
    testing::internal::GetCapturedStdout();
}

TEST_F(RememberedPace, APaceChosenOnTheMenuIsRememberedButNotOneFromSpeed) {
    WriteAll(path_, "Learner\n");
    TypistOptions options;
    Session_Prepare(options);
    EXPECT_EQ(Menu_Pace(), 4);
    Session_RememberPace();  // nothing chosen: the file stays as it is
    EXPECT_EQ(ReadAll(path_), "Learner\n");

    // --speed 12 overrides the remembered pace for this run only.
    const char* argv[] = {"typist", "--speed", "12"};
    CommandLine commandLine = CommandLine_Parse(3, argv);
    ASSERT_TRUE(commandLine.run);
    EXPECT_TRUE(commandLine.options.speedGiven);
    Session_Prepare(commandLine.options);
    EXPECT_EQ(Menu_Pace(), 12);
    EXPECT_FALSE(Menu_PaceChosen());
    Session_RememberPace();
    EXPECT_EQ(ReadAll(path_), "Learner\n");
    Session_Prepare(options);  // the next run without --speed
    EXPECT_EQ(Menu_Pace(), 4);

    // Right twice, Left once on the menu: Average is played and kept.
    MenuFrame(false, true);
    MenuFrame(false, true);
    MenuFrame(true, false);
    EXPECT_EQ(Menu_Pace(), 8);
    EXPECT_TRUE(Menu_PaceChosen());
    Session_RememberPace();
    EXPECT_EQ(ReadAll(path_), "Average\n");
    Session_Prepare(options);
    EXPECT_EQ(Menu_Pace(), 8);
    EXPECT_FALSE(Menu_PaceChosen());

    // A pace picked on the menu over a --speed is the player's choice too.
    Session_Prepare(commandLine.options);
    MenuFrame(false, true);
    EXPECT_EQ(Menu_Pace(), 15);
    Session_RememberPace();
    EXPECT_EQ(ReadAll(path_), "Fast\n");
}

TEST_F(RememberedPace, TheMenuLineShowsThePaceAndItsBest) {
    WriteAll(Storage_Path(kResultsFileName),
             std::string(kResultsHeader) + "\nd\tLearner\t4\t60\t10\t2\t50\t1\t17\t98\n");
    WriteAll(path_, "Learner\n");
    Session_Prepare(TypistOptions{});
    char line[96];
    Menu_PaceLine(line, sizeof line);
    EXPECT_STREQ(line, "< PACE: Learner >  best 17 WPM");
    MenuFrame(false, true);
    Menu_PaceLine(line, sizeof line);
    EXPECT_STREQ(line, "< PACE: Average >");
    Menu_SetPace(12, nullptr);
    Menu_PaceLine(line, sizeof line);
    EXPECT_STREQ(line, "< PACE: Custom >");
}
}  // namespace
