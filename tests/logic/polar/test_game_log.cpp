/*
 * Checks the log writer: the first line of a process starts the file afresh, later lines append,
 * and a fatal status ends the process with that status as its exit code. The calls under test run
 * inside EXPECT_EXIT, so the exit ends only a child, and the parent then compares the file left on
 * disk. Where the child should survive its log calls, the block ends with std::exit(0), so exit
 * code 0 shows that they returned.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_log.h"

namespace {

// A relative path: the parent and its child processes find the same file because they share a
// working directory.
const char* const kLogFile = "GameLog.txt";

// Returns the whole file as one string, so that a test can compare line order and line ends at
// once. A missing file reads as an empty string.
std::string readLog() {
    std::ifstream in(kLogFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Leaves a line that would show up in the comparison if writeLog appended where it should
// truncate. The temporary stream closes at the end of the statement, so the line is on disk before
// the next step.
void writeStaleLog() {
    std::ofstream(kLogFile) << "Log:  a line of the run before\n";
}

// Every case runs writeLog in a fresh child process (the log's "first line
// of the run" state is per process) and then reads the file it left.
class GameLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // In this style the child starts the test program again and runs the same test up to its
        // EXPECT_EXIT, so static state is fresh. It also means that SetUp and the lines before the
        // block run once more in the child.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // remove_all copes with a file, with a directory left under this name, and with nothing at
        // all.
        std::filesystem::remove_all(kLogFile);
    }
    void TearDown() override { std::filesystem::remove_all(kLogFile); }
};

TEST_F(GameLogTest, FirstLineOfARunTruncatesAndLaterLinesAppend) {
    writeStaleLog();
    EXPECT_EXIT(
        {
            writeLog("Application started", kStatusOk);
            writeLog("All objects created successfully", kStatusOk);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readLog(), "Log:  Application started\nLog:  All objects created successfully\n");
}

// The percent sequences would be altered, or would read arguments that were not passed, if the
// message were used as a format string.
TEST_F(GameLogTest, MessageIsWrittenVerbatim) {
    EXPECT_EXIT(
        {
            writeLog("100% of %s and %n survive", kStatusOk);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readLog(), "Log:  100% of %s and %n survive\n");
}

// Columns: message, status. The process reports status % 256 to its parent
// (Linux keeps 8 bits), so 921 arrives as 153.
struct FatalCase {
    const char* message;
    int status;
};

// The message only has to come back unchanged after the prefix; the status decides the exit code.
// A status that is a multiple of 256 would reach the parent as 0 and look like a normal exit.
const FatalCase kFatalCases[] = {
    {"Failed to initialize allegro...", kStatusAllegroInit},
    {"Failed to create display...", kStatusDisplay},
    {"Failed to create timer...", kStatusTimer},
    {"Failed to create event queue...", kStatusEventQueue},
    {"Unable to load ttf font: gfx/manaspc.ttf", kStatusFont},
    {"Could not create _System::imgBuffer", kStatusSceneBuffer},
    {"Error loading gfx/title.png", kStatusTitleImage},
    {"Unable to load gfx/icon_santa.png", kStatusIconSanta},
    {"Unable to load gfx/icon_fish.png", kStatusIconFish},
    {"Error loading one of gfx/santa/santa_run_01/02/03/04.png", kStatusSantaFrames},
    {"Error loading gfx/santa/footstep_snow_01.png", kStatusFootstepImage},
    {"Unable to load gfx/radar_bar.png", kStatusSantaImage},
    {"Unable to load gfx/penguin_walk_01.png", kStatusPenguinImage},
    {"Error creating GLSL shaders...", kStatusShaderCreate},
    {"Error attaching shaderLights (/shader_lights.glsl...)", kStatusShaderAttach},
    {"Error building shaderClear...", kStatusShaderBuild},
    {"Failed to create timerShift", kStatusSnowTimer},
};

TEST_F(GameLogTest, FatalStatusEndsTheProcessWithTheFatalLineLast) {
    for (const FatalCase& fatal : kFatalCases) {
        SCOPED_TRACE(fatal.message);
        // Each row needs its own empty start, because the comparison below covers the whole file.
        std::filesystem::remove_all(kLogFile);
        // If the fatal call returned, both checks would notice: "never written" would be in the
        // log and the exit code would be 0.
        EXPECT_EXIT(
            {
                writeLog("Application started", kStatusOk);
                writeLog(fatal.message, fatal.status);
                writeLog("never written", kStatusOk);
                std::exit(0);
            },
            ::testing::ExitedWithCode(fatal.status % 256), "");
        EXPECT_EQ(readLog(),
                  std::string("Log:  Application started\nFATAL:  ") + fatal.message + "\n");
    }
}

TEST_F(GameLogTest, FatalAsFirstLineStillStartsANewFile) {
    writeStaleLog();
    // There is no std::exit(0) here, so a writeLog that returned would fail the test. The code is
    // compared without % 256, which relies on this status fitting in 8 bits.
    EXPECT_EXIT(writeLog("Failed to create display...", kStatusDisplay),
                ::testing::ExitedWithCode(kStatusDisplay), "");
    EXPECT_EQ(readLog(), "FATAL:  Failed to create display...\n");
}

// A negative status changes only the prefix. The line after it is still written and the child
// reaches its own exit with 0.
TEST_F(GameLogTest, NegativeStatusWritesAFatalLineAndGoesOn) {
    EXPECT_EXIT(
        {
            writeLog("odd", -1);
            writeLog("next", kStatusOk);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readLog(), "FATAL:  odd\nLog:  next\n");
}

// A log that cannot be opened loses its lines quietly, but a fatal status
// still ends the process with its code.
TEST_F(GameLogTest, UnopenableLogLosesLinesButFatalStillExits) {
    // A directory under the log's name makes opening fail even for root, which removing
    // permissions would not do.
    std::filesystem::create_directory(kLogFile);
    EXPECT_EXIT(
        {
            writeLog("lost", kStatusOk);
            writeLog("Failed to create timer...", kStatusTimer);
        },
        ::testing::ExitedWithCode(kStatusTimer), "");
    EXPECT_TRUE(std::filesystem::is_directory(kLogFile));
}

// A first line that could not be written must not make the run append to the
// previous run's log once the file can be opened again.
TEST_F(GameLogTest, RunStillStartsANewFileAfterAFailedFirstLine) {
    // The steps share one child because the first-line state lives in the process. The directory
    // blocks the first line, then gives way to an old log. Had the failed attempt counted as the
    // first line, "Application started" would be appended below the old line.
    EXPECT_EXIT(
        {
            std::filesystem::create_directory(kLogFile);
            writeLog("lost", kStatusOk);
            std::filesystem::remove(kLogFile);
            writeStaleLog();
            writeLog("Application started", kStatusOk);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readLog(), "Log:  Application started\n");
}

}  // namespace
