// The settings file: defaults without one, damaged lines warned about and
// left at their defaults, numbers bounded, unknown lines kept through a
// write, only the changed keys written, and nothing but a plain file read
// or replaced.
#include "records/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "test_files.h"

namespace {
// Every test gets a fresh folder of its own, so path names a settings file that does not exist
// until the test or Settings_Save creates it. TearDown removes the folder with everything in it,
// including a pipe left at path.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/typist_settings_XXXXXX";
        // mkdtemp replaces the six X's in the array it is given, so pattern has to be a writable
        // array and folder may only be copied from it afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        path = folder + "/" + kSettingsFileName;
    }
    void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0); }
    std::string folder;
    std::string path;
};

TEST_F(SettingsFile, MissingIsTheDefaultsWithoutAWarning) {
    std::vector<std::string> warnings;
    const SoundSettings settings = Settings_Load(path, &warnings);
    EXPECT_EQ(settings.volume, 100);
    EXPECT_FALSE(settings.mute);
    EXPECT_EQ(settings.keySounds, KeySounds::kAll);
    EXPECT_EQ(settings.music, 100);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SettingsFile, ValuesReadDamagedOnesWarnedAndBounded) {
    struct Row {
        const char* text;
        int volume;
        bool mute;
        KeySounds keySounds;
        int music;
        size_t warnings;
    };
    // The rows keep only a pointer to this text, so it has to outlive them. It holds no equals
    // sign and is expected to pass as an unknown line, without a warning.
    const std::string longLine(1000, 'x');
    // A number that reads but lies too high is bounded silently: 250 becomes 100 with no warning.
    // One that does not read, such as the twenty digits, leaves the default and counts one
    // warning. The fifth row has five damaged lines and so five warnings, three of them for the
    // same key. A last line without a newline still counts.
    const Row rows[] = {
        {"volume=70\nmute=1\nkey_sounds=errors\nmusic=40\n", 70, true, KeySounds::kErrorsOnly, 40,
         0},
        {"volume=30\r\nkey_sounds=NONE\r\n", 30, false, KeySounds::kNone, 100, 0},
        {"volume=250\nmusic=100000\n", 100, false, KeySounds::kAll, 100, 0},
        {"volume=99999999999999999999\n", 100, false, KeySounds::kAll, 100, 1},
        {"volume=-10\nvolume=loud\nvolume=\nmute=yes\nkey_sounds=some\n", 100, false,
         KeySounds::kAll, 100, 5},
        {"volume 50\n\n# a note\nvolume=60", 60, false, KeySounds::kAll, 100, 0},
        {"theme=dark\nvolume=20\n", 20, false, KeySounds::kAll, 100, 0},
        {"", 100, false, KeySounds::kAll, 100, 0},
        {longLine.c_str(), 100, false, KeySounds::kAll, 100, 0},
    };
    for (const Row& row : rows) {
        WriteAll(path, row.text);
        // A new vector for each row, so that the count is that of this file alone.
        std::vector<std::string> warnings;
        const SoundSettings settings = Settings_Load(path, &warnings);
        EXPECT_EQ(settings.volume, row.volume) << row.text;
        EXPECT_EQ(settings.mute, row.mute) << row.text;
        EXPECT_EQ(settings.keySounds, row.keySounds) << row.text;
        EXPECT_EQ(settings.music, row.music) << row.text;
        EXPECT_EQ(warnings.size(), row.warnings) << row.text;
    }
}

TEST_F(SettingsFile, WritesOnlyTheChangedKeysAndKeepsEveryOtherLine) {
    // The second volume line must go when the key is written, or the old 10 would still stand
    // after the new 80. The missing newline at the end matters too: mute is added after that line
    // and must not run into it.
    WriteAll(path, "theme=dark\nvolume=40\n# mine\nvolume=10\nkey_sounds=none");
    SoundSettings settings = Settings_Load(path, nullptr);
    settings.volume = 80;
    settings.mute = true;
    // The mask decides what is written, not the values: music is also in settings, but no music
    // line appears in the file.
    ASSERT_TRUE(Settings_Save(path, settings, kSettingVolume | kSettingMute));
    EXPECT_EQ(ReadAll(path), "theme=dark\nvolume=80\n# mine\nkey_sounds=none\nmute=1\n");
    struct stat beside {};
    EXPECT_NE(stat((path + ".new").c_str(), &beside), 0) << "nothing left beside";

    // Another game changed the key sounds meanwhile: a write of the volume
    // from this one leaves its change alone.
    WriteAll(path, "theme=dark\nvolume=80\nkey_sounds=errors\nmute=1\n");
    // settings still holds the kNone read at the start, while the file now says errors. A save
    // that wrote every field would put none back.
    settings.volume = 30;
    ASSERT_TRUE(Settings_Save(path, settings, kSettingVolume));
    EXPECT_EQ(ReadAll(path), "theme=dark\nvolume=30\nkey_sounds=errors\nmute=1\n");
    const SoundSettings back = Settings_Load(path, nullptr);
    EXPECT_EQ(back.volume, 30);
    EXPECT_EQ(back.keySounds, KeySounds::kErrorsOnly);

    // A first write makes the file with the changed keys alone.
    std::remove(path.c_str());
    ASSERT_TRUE(Settings_Save(path, settings, kSettingsAll));
    EXPECT_EQ(ReadAll(path), "volume=30\nmute=1\nkey_sounds=none\nmusic=100\n");
    // A missing folder is not created for the file; the save reports failure.
    EXPECT_FALSE(Settings_Save(folder + "/missing/" + kSettingsFileName, settings, kSettingMute));
}

// Two games changing the sound at once, each its own key: neither ever
// undoes the other's change, and the lines of neither game stay.
TEST_F(SettingsFile, TwoGamesWritingAtOnceKeepEachOthersKeys) {
    constexpr int kRounds = 150;
    WriteAll(path, "theme=dark\n");
    EXPECT_TRUE(RunTogether(2, [&](int who) {
        // who is copied because the returned function outlives the parameter; the other names
        // belong to the test and can be captured by reference.
        return std::function<bool()>([&, who] {
            SoundSettings mine;
            for (int round = 0; round < kRounds; ++round) {
                // Both fields of mine change every round, but each game passes only its own key in
                // the mask. The other field is therefore a stale value that must never reach the
                // file.
                const unsigned changed = who == 0 ? kSettingVolume : kSettingKeySounds;
                mine.volume = round % 11 * 10;
                mine.keySounds = round % 2 == 0 ? KeySounds::kNone : KeySounds::kErrorsOnly;
                if (!Settings_Save(path, mine, changed)) {
                    return false;
                }
                // No one else writes this game's key, so the value just saved must be read back
                // even if the other game has saved in between.
                const SoundSettings read = Settings_Load(path, nullptr);
                const bool kept =
                    who == 0 ? read.volume == mine.volume : read.keySounds == mine.keySounds;
                if (!kept) {
                    return false;
                }
            }
            return true;
        });
    })) << "a game's change was undone by the other's write";
    // Each key was added by whichever game wrote first: in either order.
    const std::string volume = "volume=" + std::to_string((kRounds - 1) % 11 * 10) + "\n";
    // The last round is 149: it is odd, so the key sounds end at errors, and 149 % 11 is 6, so the
    // volume ends at 60.
    const std::string keySounds = "key_sounds=errors\n";
    const std::string text = ReadAll(path);
    EXPECT_TRUE(text == "theme=dark\n" + volume + keySounds ||
                text == "theme=dark\n" + keySounds + volume)
        << text;
}

TEST_F(SettingsFile, NothingButAPlainFileIsReadOrReplaced) {
    // Opening a pipe for reading normally waits until someone opens it for writing, so a load that
    // simply opened path could hang here.
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    std::vector<std::string> warnings;
    SoundSettings settings;
    EXPECT_TRUE(ReturnsBesideAPipe(path, [&] { settings = Settings_Load(path, &warnings); }));
    EXPECT_EQ(settings.volume, 100);
    EXPECT_EQ(warnings.size(), 1u);
    bool saved = true;
    EXPECT_TRUE(ReturnsBesideAPipe(path, [&] { saved = Settings_Save(path, settings, 1); }));
    EXPECT_FALSE(saved);
    struct stat info {};
    // lstat looks at path itself and does not follow a link, so it shows what really stands there
    // after the save.
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe is still there";
}
}  // namespace
