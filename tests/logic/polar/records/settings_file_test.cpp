// The settings file: read back what was written, damaged and unknown lines
// skipped with one warning, a missing file as a first run, a file that
// cannot be read or written, and the write beside and renamed over.
#include "records/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "records/storage.h"
#include "scratch_folder.h"
#include "two_games.h"

namespace {
// Every test gets a folder of its own with the settings path inside it, so no test sees a file
// that another one saved.
class SettingsFile : public ScratchFolder {
protected:
    void SetUp() override {
        // The base makes the folder and points the storage at it, so it has to run before
        // storagePath is asked for a path.
        ScratchFolder::SetUp();
        path_ = storagePath(kSettingsFileName);
    }
    std::string path_;
};

TEST_F(SettingsFile, WhatIsSavedIsReadBackAndNothingElseIsWritten) {
    const SoundSettings chosen{70, true};
    std::string why;
    ASSERT_TRUE(settingsSave(path_, SoundSettings{}, chosen, &why)) << why;
    EXPECT_EQ(readAll(path_), "volume=70\nmute=1\n");
    struct stat status {};
    EXPECT_NE(stat((path_ + ".new").c_str(), &status), 0) << "the file written beside is gone";
    const SettingsRead read = settingsLoad(path_);
    EXPECT_EQ(read.settings, chosen);
    EXPECT_TRUE(read.warnings.empty());
}

TEST_F(SettingsFile, TheGhostTurnedOffIsWrittenAndReadBack) {
    const SoundSettings chosen{40, false, false};
    std::string why;
    ASSERT_TRUE(settingsSave(path_, SoundSettings{}, chosen, &why)) << why;
    EXPECT_EQ(readAll(path_), "volume=40\nmute=0\nghost=0\n");
    EXPECT_EQ(settingsLoad(path_).settings, chosen);
}

TEST_F(SettingsFile, AMissingFileIsAFirstRun) {
    const SettingsRead read = settingsLoad(path_);
    EXPECT_EQ(read.settings, SoundSettings{});
    EXPECT_EQ(read.settings.volumePercent, 100);
    EXPECT_FALSE(read.settings.muted);
    EXPECT_TRUE(read.warnings.empty());
}

TEST_F(SettingsFile, DamagedAndUnknownLinesAreSkippedWithOneWarning) {
    struct Case {
        const char* text;
        SoundSettings expected;
        int skipped;
    };
    const Case cases[] = {
        {"volume=30\nmute=0\n", {30, false}, 0},
        {"volume=30\r\nmute=1\r\n", {30, true}, 0},  // CR LF
        {"mute=1\n", {100, true}, 0},
        {"\nvolume=0\n\n", {0, false}, 0},
        {"volume=35\nmute=1\n", {100, true}, 1},  // not a step of 10
        {"volume=110\n", {100, false}, 1},
        {"volume=-10\nvolume=\nvolume\n", {100, false}, 3},
        {"mute=yes\nvolume=40\n", {40, false}, 1},
        {"colour=blue\nvolume=60\n# a note\n", {60, false}, 2},
        {"Volume=60\n volume=60\n", {100, false}, 2},
        {"volume=20", {20, false}, 0},  // a last line without its line feed
        {"ghost=0\nvolume=50\n", {50, false, false}, 0},
        {"ghost=1\n", {100, false, true}, 0},
        {"ghost=off\n", {100, false, true}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeAll(path_, c.text);
        const SettingsRead read = settingsLoad(path_);
        EXPECT_EQ(read.settings.volumePercent, c.expected.volumePercent);
        EXPECT_EQ(read.settings.muted, c.expected.muted);
        EXPECT_EQ(read.settings.ghost, c.expected.ghost);
        EXPECT_EQ(read.skipped, c.skipped);
        ASSERT_EQ(read.warnings.size(), c.skipped > 0 ? 1u : 0u);
        if (c.skipped > 0) {
            EXPECT_NE(read.warnings[0].find("skipped " + std::to_string(c.skipped)),
                      std::string::npos)
                << read.warnings[0];
        }
    }
}

TEST_F(SettingsFile, AFolderInTheFilesPlaceIsOneWarningAndTheDefaults) {
    ASSERT_EQ(mkdir(path_.c_str(), 0700), 0);
    const SettingsRead read = settingsLoad(path_);
    EXPECT_EQ(read.settings, SoundSettings{});
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_NE(read.warnings[0].find("Cannot read"), std::string::npos);
    std::string why;
    EXPECT_FALSE(settingsSave(path_, SoundSettings{}, SoundSettings{50, false}, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(SettingsFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    std::string why;
    EXPECT_FALSE(
        settingsSave(folder_ + "/missing/settings.txt", SoundSettings{}, SoundSettings{}, &why));
    EXPECT_FALSE(why.empty());
    // Permissions bind everyone but the superuser.
    if (geteuid() != 0) {
        writeAll(path_, "volume=40\n");
        ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
        why.clear();
        EXPECT_FALSE(settingsSave(path_, SoundSettings{}, SoundSettings{90, false}, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(readAll(path_), "volume=40\n");
    }
}
// A named pipe or a folder in the file's place: read without waiting on the
// pipe (in a child that gives up after a few seconds, so a hang fails here),
// one warning, the defaults, and a save that leaves it as it is.
TEST_F(SettingsFile, AnOddThingInTheFilesPlaceIsLeftAloneWithoutWaiting) {
    // The child runs the test again from the start: other tests may have
    // left threads behind, and a bare fork copies their locks held.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr unsigned kHangSeconds = 5;
    struct Case {
        const char* what;
        int (*make)(const char* path);
        bool (*stillThere)(mode_t mode);
    };
    const Case cases[] = {
        {"a named pipe", [](const char* path) { return mkfifo(path, 0600); },
         [](mode_t mode) { return S_ISFIFO(mode); }},
        {"a folder", [](const char* path) { return mkdir(path, 0700); },
         [](mode_t mode) { return S_ISDIR(mode); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.make(path_.c_str()), 0);
        const auto readsAsDefaults = [this] {
            const SettingsRead read = settingsLoad(path_);
            return read.settings == SoundSettings{} && read.warnings.size() == 1 &&
                   read.warnings[0].find("Cannot read " + path_ + " (not a plain file)") == 0;
        };
        EXPECT_EXIT(
            {
                alarm(kHangSeconds);
                std::exit(readsAsDefaults() ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
        std::string why;
        EXPECT_FALSE(settingsSave(path_, SoundSettings{}, SoundSettings{50, true}, &why));
        EXPECT_EQ(why, "not a plain file");
        struct stat status {};
        ASSERT_EQ(lstat(path_.c_str(), &status), 0);
        EXPECT_TRUE(c.stillThere(status.st_mode));
        ASSERT_EQ(std::system(("rm -rf '" + path_ + "'").c_str()), 0);
    }
}

// What another game wrote since this one read the file stays: only what
// this game changed takes this game's value.
TEST(SettingsMerge, TheOtherGamesChoicesAndUnknownLinesStay) {
    struct Case {
        const char* what;
        const char* current;
        SoundSettings before;
        SoundSettings after;
        const char* merged;
    };
    const Case cases[] = {
        {"a first save", "", {100, false}, {90, false}, "volume=90\nmute=0\n"},
        {"the other game's volume kept, this one's mute taken",
         "volume=40\nmute=0\n",
         {100, false},
         {100, true},
         "volume=40\nmute=1\n"},
        {"the other game's mute kept, this one's volume taken",
         "volume=40\nmute=1\n",
         {100, false},
         {70, false},
         "volume=70\nmute=1\n"},
        {"both changed here",
         "volume=40\nmute=1\n",
         {100, true},
         {30, false},
         "volume=30\nmute=0\n"},
        {"a later version's key and a note kept",
         "colour=blue\nvolume=40\n# mine\n",
         {100, false},
         {100, true},
         "volume=40\nmute=1\ncolour=blue\n# mine\n"},
        {"CR LF lines",
         "volume=20\r\nmute=1\r\n",
         {100, false},
         {90, false},
         "volume=90\nmute=1\n"},
        {"a damaged value takes this game's",
         "volume=35\nmute=maybe\n",
         {60, false},
         {60, true},
         "volume=60\nmute=1\n"},
        {"a doubled key is written once",
         "mute=1\nmute=1\n",
         {50, false},
         {40, false},
         "volume=40\nmute=1\n"},
        {"the other game's hidden ghost kept",
         "volume=40\nmute=0\nghost=0\n",
         {100, false, true},
         {70, false, true},
         "volume=70\nmute=0\nghost=0\n"},
        {"the ghost shown here again",
         "volume=40\nmute=0\nghost=0\n",
         {40, false, false},
         {40, false, true},
         "volume=40\nmute=0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(settingsMerge(c.current, c.before, c.after), c.merged);
    }
}

// Two games change the sound at once, a hundred times each: one the volume,
// one the mute. Each save reads the other's, so both games' last choices and
// the line that is not ours are in the file at the end.
TEST_F(SettingsFile, TwoGamesSavingAtOnceKeepBothChoices) {
    constexpr int kRounds = 100;
    writeAll(path_, "colour=blue\n");
    const std::string path = path_;
    ASSERT_TRUE(runAtOnce(2, [&path](int index) {
        SoundSettings settings;
        for (int round = 0; round < kRounds; ++round) {
            SoundSettings after = settings;
            if (index == 0) {
                after.volumePercent = round % 2 == 0 ? 30 : 80;
            } else {
                after.muted = round % 2 == 0;
            }
            std::string why;
            if (!settingsSave(path, settings, after, &why)) {
                return false;
            }
            settings = after;
        }
        return true;
    }));
    const SettingsRead read = settingsLoad(path_);
    EXPECT_EQ(read.settings.volumePercent, 80);
    EXPECT_FALSE(read.settings.muted);
    EXPECT_EQ(readAll(path_), "volume=80\nmute=0\ncolour=blue\n");
}
}  // namespace
