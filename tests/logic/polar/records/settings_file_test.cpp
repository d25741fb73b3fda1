// The settings file: read back what was written, damaged and unknown lines
// skipped with one warning, a missing file as a first run, a file that
// cannot be read or written, and the write beside and renamed over.
#include "records/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "records/storage.h"
#include "scratch_folder.h"

namespace {
class SettingsFile : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        path_ = storagePath(kSettingsFileName);
    }
    std::string path_;
};

TEST_F(SettingsFile, WhatIsSavedIsReadBackAndNothingElseIsWritten) {
    const SoundSettings chosen{70, true};
    std::string why;
    ASSERT_TRUE(settingsSave(path_, chosen, &why)) << why;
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
    ASSERT_TRUE(settingsSave(path_, chosen, &why)) << why;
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
    EXPECT_FALSE(settingsSave(path_, SoundSettings{50, false}, &why));
    EXPECT_FALSE(why.empty());
}

TEST_F(SettingsFile, AFolderThatCannotBeWrittenKeepsTheOldFile) {
    std::string why;
    EXPECT_FALSE(settingsSave(folder_ + "/missing/settings.txt", SoundSettings{}, &why));
    EXPECT_FALSE(why.empty());
    // Permissions bind everyone but the superuser.
    if (geteuid() != 0) {
        writeAll(path_, "volume=40\n");
        ASSERT_EQ(chmod(folder_.c_str(), 0500), 0);
        why.clear();
        EXPECT_FALSE(settingsSave(path_, SoundSettings{90, false}, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(readAll(path_), "volume=40\n");
    }
}
}  // namespace
