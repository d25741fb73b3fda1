#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "map/map.h"
#include "penguins/penguin_system.h"
#include "platform/game_log.h"

namespace {

const char* const kLogFile = "GameLog.txt";

std::string readLog() {
    std::ifstream in(kLogFile);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeStaleLog() {
    std::ofstream(kLogFile) << "Log:  a line of the run before\n";
}

// Every case runs writeLog in a fresh child process (the log's "first line
// of the run" state is per process) and then reads the file it left.
class GameLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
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

TEST_F(GameLogTest, MessageIsWrittenVerbatim) {
    EXPECT_EXIT(
        {
            writeLog("100% of %s and %n survive", kStatusOk);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readLog(), "Log:  100% of %s and %n survive\n");
}

// The exit-status table of docs/playing.md, written out as numbers: a slip in any
// of the game's status constants fails here. Linux passes only the low 8 bits
// of a status to the parent, so 921 arrives as 153.
struct FatalCase {
    const char* message;
    int gameStatus;   // the constant the game passes for this line
    int status;       // docs/playing.md: status in the game and log
    int shellStatus;  // docs/playing.md: seen by the shell
};

const FatalCase kFatalCases[] = {
    // message | the game's constant | status | seen by the shell
    {"Failed to initialize allegro...", kStatusAllegroInit, 91, 91},
    {"Failed to create display...", kStatusDisplay, 92, 92},
    {"Failed to create timer...", kStatusTimer, 93, 93},
    {"Failed to create event queue...", kStatusEventQueue, 94, 94},
    {"The graphics driver cannot draw into images: polar needs OpenGL 3.0 or "
     "GL_EXT_framebuffer_object",
     kStatusOpenGl, 95, 95},
    {"Unable to load ttf font: gfx/manaspc.ttf", kStatusFont, 921, 153},
    {"Could not create _System::imgBuffer", kStatusSceneBuffer, 143, 143},
    {"Error loading gfx/title.png", kStatusTitleImage, 1011, 243},
    {"Unable to load gfx/icon_santa.png", kStatusIconSanta, 919, 151},
    {"Unable to load gfx/icon_fish.png", kStatusIconFish, 918, 150},
    {"Error loading one of gfx/santa/santa_run_01/02/03/04.png", kStatusSantaFrames, 19, 19},
    {"Error loading gfx/santa/footstep_snow_01.png", kStatusFootstepImage, 37, 37},
    {"Unable to load gfx/radar_bar.png", kStatusSantaImage, 36, 36},
    {"Unable to load gfx/penguin_walk_01.png", kStatusPenguinFrameMissing, 977, 209},
    {"Error creating GLSL shaders...", kStatusShaderCreate, 122, 122},
    {"Error attaching shaderLights (/shader_lights.glsl...)", kStatusShaderAttach, 123, 123},
    {"Error building shaderClear...", kStatusShaderBuild, 124, 124},
    {"Failed to create timerShift", kStatusSnowTimer, 177, 177},
    {"Unable to load gfx/Tiles1.bmp", kStatusTileSheetMissing, 211, 211},
    {"Unable to load gfx/tileOver_01.png", kStatusOverlayMissing, 212, 212},
    {"Could not read the pixels of gfx/Tiles1.bmp", kStatusLevelImagesFailed, 213, 213},
    {"Could not allocate the map's colour images", kStatusLevelImagesFailed, 213, 213},
};

TEST_F(GameLogTest, FatalStatusEndsTheProcessWithTheFatalLineLast) {
    for (const FatalCase& fatal : kFatalCases) {
        SCOPED_TRACE(fatal.message);
        EXPECT_EQ(fatal.gameStatus, fatal.status);
        std::filesystem::remove_all(kLogFile);
        EXPECT_EXIT(
            {
                writeLog("Application started", kStatusOk);
                writeLog(fatal.message, fatal.gameStatus);
                writeLog("never written", kStatusOk);
                std::exit(0);
            },
            ::testing::ExitedWithCode(fatal.shellStatus), "");
        EXPECT_EQ(readLog(),
                  std::string("Log:  Application started\nFATAL:  ") + fatal.message + "\n");
    }
}

TEST_F(GameLogTest, FatalAsFirstLineStillStartsANewFile) {
    writeStaleLog();
    EXPECT_EXIT(writeLog("Failed to create display...", kStatusDisplay),
                ::testing::ExitedWithCode(kStatusDisplay), "");
    EXPECT_EQ(readLog(), "FATAL:  Failed to create display...\n");
}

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

// A named pipe where the log goes would hold the game at its first line
// until someone read it: it is left alone, said once on standard error, and
// the lines go there instead. The child gives up after a few seconds, so a
// hang fails here instead of holding the suite.
TEST_F(GameLogTest, ANamedPipeAsTheLogIsLeftAloneWithoutWaiting) {
    constexpr unsigned kHangSeconds = 5;
    ASSERT_EQ(mkfifo(kLogFile, 0600), 0);
    EXPECT_EXIT(
        {
            alarm(kHangSeconds);
            writeLog("Application started", kStatusOk);
            writeLog("All objects created successfully", kStatusOk);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "GameLog.txt is not a plain file; it is left alone and the log goes to standard "
        "error\nLog:  Application started\nLog:  All objects created successfully\n$");
    struct stat status {};
    ASSERT_EQ(lstat(kLogFile, &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
}  // namespace
