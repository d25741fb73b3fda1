// settings.txt as a whole: an old file gives the same sound, a newer
// version's lines are kept through a save, a damaged file makes one log
// line, another game's change survives this one's save, and a pipe in the
// file's place is left alone.
#include "shell/player_settings.h"

#include <allegro5/keycodes.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "../records/scratch_folder.h"

namespace {
const char* kPath = "settings.txt";

TEST(PlayerSettings, AnOldFileGivesTheSameSoundAndNoWarning) {
    // With no music or effects line in the text, the single volume=30 fills both percentages, and
    // with no key lines the key map stays at its defaults.
    const PlayerSettingsRead read = playerSettingsParse("volume=30\nmute=1\n", kPath);
    EXPECT_EQ(read.settings.volumes.musicPercent, 30);
    EXPECT_EQ(read.settings.volumes.effectsPercent, 30);
    EXPECT_TRUE(read.settings.volumes.muted);
    EXPECT_EQ(read.settings.controls.keys, keyMapDefaults());
    EXPECT_TRUE(read.warnings.empty());
}

TEST(PlayerSettings, ADamagedFileMakesOneLogLine) {
    const PlayerSettingsRead read = playerSettingsParse(
        "music=55\nkey_left=Banana\nfull_screen=maybe\nghost=on\nsnow=heavy\nnote\n", kPath);
    // snow=heavy and note, which has no equals sign, are the two unknown lines. The other four
    // have names the parser knows and values it refuses, so the warning names them instead of
    // counting them.
    EXPECT_EQ(read.unknown, 2);
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_EQ(read.warnings[0],
              "settings.txt: music is not 0 to 100 in steps of 10; key_left names an unknown "
              "key \"Banana\"; full_screen is not 0 or 1; ghost is not 0 or 1; 2 lines this "
              "version does not know, "
              "kept");
}

using PlayerSettingsFile = ScratchFolder;

TEST_F(PlayerSettingsFile, SavedMergedAndReadBack) {
    const std::string path = storagePath(kPath);
    EXPECT_TRUE(playerSettingsLoad(path).warnings.empty()) << "no file is a first run";
    writeAll(path, "snow=heavy\nghost=0\nvolume=70\nmute=0\n");
    // The save gets this snapshot beside the changed settings, so a setting equal in both, such as
    // the mute, can be left as the file has it by then.
    const PlayerSettings before = playerSettingsLoad(path).settings;
    PlayerSettings after = before;
    keyMapBind(&after.controls.keys, Action::kLeft, 0, ALLEGRO_KEY_J, false);
    after.volumes = volumesStep(after.volumes, VolumeOf::kMusic, -1);
    // Another game mutes between this one's read and its save.
    writeAll(path, "snow=heavy\nghost=0\nvolume=70\nmute=1\n");
    std::string why;
    ASSERT_TRUE(playerSettingsSave(path, before, after, &why)) << why;
    const std::string text = readAll(path);
    // rfind with position 0 can match only at the start of the text, so this is a starts-with
    // check.
    EXPECT_EQ(text.rfind("snow=heavy\n", 0), 0u) << "a newer version's line stays first:\n" << text;
    const PlayerSettingsRead read = playerSettingsLoad(path);
    EXPECT_TRUE(read.settings.volumes.muted) << "the other game's mute is kept:\n" << text;
    EXPECT_EQ(read.settings.volumes.musicPercent, 60);
    EXPECT_EQ(read.settings.volumes.effectsPercent, 70);
    EXPECT_EQ(read.settings.controls.keys, after.controls.keys);
    EXPECT_FALSE(read.settings.ghost) << "the ghost's line of before is kept:\n" << text;
    EXPECT_EQ(read.unknown, 1);
}

TEST_F(PlayerSettingsFile, APipeInTheFilesPlaceIsLeftAlone) {
    const std::string path = storagePath(kPath);
    // Opening a pipe for reading normally waits until a writer opens it, and none does here, so a
    // load that opened it plainly would hang the test.
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    const PlayerSettingsRead read = playerSettingsLoad(path);
    ASSERT_EQ(read.warnings.size(), 1u);
    EXPECT_EQ(read.warnings[0].rfind("Cannot read " + path, 0), 0u);
    std::string why;
    EXPECT_FALSE(playerSettingsSave(path, PlayerSettings{}, PlayerSettings{}, &why));
    struct stat status {};
    // lstat looks at the path itself without following a link, so it shows that the failed save
    // did not put a regular file there.
    ASSERT_EQ(lstat(path.c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
}
}  // namespace
