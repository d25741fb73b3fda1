/*
 * Checks how a file name is joined to the write folder, and that the log really lands there.
 * setWriteFolder changes state for the whole process and writePath reads it, so the order of calls
 * matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/game_log.h"
#include "platform/write_folder.h"

namespace {

namespace fs = std::filesystem;

struct PathCase {
    const char* folder;
    const char* expected;
};

TEST(WritePath, JoinsTheFolderAndTheNameOnce) {
    // A folder that already ends in a slash or backslash gets no second separator; otherwise "/"
    // is added, even after a path written with backslashes.
    const PathCase cases[] = {
        {"", "GameLog.txt"},
        {".", "GameLog.txt"},
        {"logs", "logs/GameLog.txt"},
        {"logs/", "logs/GameLog.txt"},
        {"C:\\Users\\Ann\\AppData\\Roaming\\polar",
         "C:\\Users\\Ann\\AppData\\Roaming\\polar/GameLog.txt"},
        {"C:\\games\\polar\\", "C:\\games\\polar\\GameLog.txt"},
    };
    for (const PathCase& c : cases) {
        setWriteFolder(c.folder);
        EXPECT_EQ(writePath("GameLog.txt"), c.expected) << c.folder;
    }
    // Put back so that later tests in this process do not inherit the last folder of the table.
    setWriteFolder("");
}

// The log follows the folder set at start-up, and the working directory
// gets none of it (run in a child: the log's state is per process).
TEST(WritePath, TheLogGoesIntoTheFolderSet) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const fs::path folder = fs::temp_directory_path() / "polar_write_folder_test";
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A log left by an earlier run would make the last check fail.
    fs::remove("GameLog.txt");
    EXPECT_EXIT(
        {
            setWriteFolder(folder.string());
            writeLog("Application started", kStatusOk);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    std::ifstream in(folder / "GameLog.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "Log:  Application started\n");
    EXPECT_FALSE(fs::exists("GameLog.txt"));
    fs::remove_all(folder);
}

}  // namespace
