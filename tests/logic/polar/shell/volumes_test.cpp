// The two volumes: -, + and M move music and effects together, the options
// screen moves each alone, and settings.txt keeps them, an old file's single
// volume giving the same sound.
#include "shell/volumes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// The default argument leaves the mute off, so a row that expects make(60, 30) also expects the
// sound to be unmuted.
Volumes make(int music, int effects, bool muted = false) {
    Volumes volumes;
    volumes.musicPercent = music;
    volumes.effectsPercent = effects;
    volumes.muted = muted;
    return volumes;
}

TEST(Volumes, GameKeysMoveBothTogether) {
    struct Row {
        Volumes before;
        VolumeKey key;
        Volumes after;
    };
    // The difference between the two is not remembered at an end: 100/50 goes up to 100/60, and a
    // further step down would give 90/50.
    const Row rows[] = {
        {make(100, 100), VolumeKey::kDown, make(90, 90)},
        {make(70, 40), VolumeKey::kDown, make(60, 30)},
        {make(70, 40), VolumeKey::kUp, make(80, 50)},
        // Each stops at its own end.
        {make(100, 50), VolumeKey::kUp, make(100, 60)},
        {make(0, 10), VolumeKey::kDown, make(0, 0)},
        {make(0, 0), VolumeKey::kDown, make(0, 0)},
        // M mutes all and keeps the volumes for the unmute.
        {make(70, 40), VolumeKey::kMute, make(70, 40, true)},
        {make(70, 40, true), VolumeKey::kMute, make(70, 40)},
        // A change of volume is heard: it ends the mute.
        {make(70, 40, true), VolumeKey::kUp, make(80, 50)},
        {make(70, 40, true), VolumeKey::kDown, make(60, 30)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(volumesAfter(row.before, row.key), row.after)
            << row.before.musicPercent << "/" << row.before.effectsPercent << " key "
            << static_cast<int>(row.key);
    }
}

TEST(Volumes, TheOptionsScreenMovesOneAlone) {
    // The sign of the last argument gives the direction. A step is 10 and stops at 0 and 100, and
    // a turn of 5 still moves 70 only to 80.
    EXPECT_EQ(volumesStep(make(70, 40), VolumeOf::kMusic, 1), make(80, 40));
    EXPECT_EQ(volumesStep(make(70, 40), VolumeOf::kEffects, -1), make(70, 30));
    EXPECT_EQ(volumesStep(make(100, 40), VolumeOf::kMusic, 1), make(100, 40));
    // Effects are already at 0 and cannot go lower, yet the step still ends the mute.
    EXPECT_EQ(volumesStep(make(70, 0, true), VolumeOf::kEffects, -1), make(70, 0));
    EXPECT_EQ(volumesStep(make(70, 40), VolumeOf::kMusic, 5), make(80, 40)) << "one step a turn";
}

TEST(Volumes, WhatTheSoundIsGivenAndTheNote) {
    EXPECT_FLOAT_EQ(volumesMusicFraction(make(70, 40)), 0.7f);
    EXPECT_FLOAT_EQ(volumesEffectsFraction(make(70, 40)), 0.4f);
    // The mute zeroes the fractions and not the percentages, which stay 70 and 40 in the struct.
    EXPECT_FLOAT_EQ(volumesMusicFraction(make(70, 40, true)), 0.0f);
    EXPECT_FLOAT_EQ(volumesEffectsFraction(make(70, 40, true)), 0.0f);
    // Equal volumes are told as one number, unequal ones each by name, and a mute hides both.
    EXPECT_EQ(volumesNote(make(70, 70)), "Sound 70 %");
    EXPECT_EQ(volumesNote(make(70, 40)), "Music 70 %, effects 40 %");
    EXPECT_EQ(volumesNote(make(70, 40, true)), "Sound off");
}

TEST(VolumesSettings, AnOldFileGivesTheSameSound) {
    struct Row {
        const char* text;
        Volumes volumes;
        bool warns;
    };
    // A refused value gives the default and is not clamped: effects=-10 ends at 100, not at 0.
    // With volume=70 and music=40, the missing effects line falls back to 70.
    const Row rows[] = {
        {"", make(100, 100), false},
        {"volume=70\nmute=0\n", make(70, 70), false},
        {"volume=30\nmute=1\n", make(30, 30, true), false},
        {"music=50\neffects=20\nvolume=50\nmute=0\n", make(50, 20), false},
        // The two volumes' own lines are the newer word, wherever they stand.
        {"music=50\neffects=20\nvolume=90\n", make(50, 20), false},
        {"volume=70\nmusic=40\n", make(40, 70), false},
        {"music=55\n", make(100, 100), true},
        {"music=110\neffects=-10\n", make(100, 100), true},
        {"effects=9999999999999999\n", make(100, 100), true},
        {"mute=yes\n", make(100, 100), true},
    };
    for (const Row& row : rows) {
        const VolumesRead read = volumesRead(settingLinesParse(row.text), "settings.txt");
        EXPECT_EQ(read.volumes, row.volumes) << row.text;
        // Two bad lines in one text, as in music=110 with effects=-10, still make one warning.
        EXPECT_EQ(read.warnings.size(), row.warns ? 1u : 0u) << row.text;
    }
}

TEST(VolumesSettings, WrittenForThisGameAndAnOlderOne) {
    const SettingValues values = volumesValues(make(70, 40, true));
    const SettingValues expected = {
        {"volume", "70"}, {"music", "70"}, {"effects", "40"}, {"mute", "1"}};
    EXPECT_EQ(values, expected) << "an older game hears the louder of the two";
    std::string text;
    for (const auto& entry : values) {
        text += entry.first + "=" + entry.second + "\n";
    }
    // The round trip works because the music and effects lines win over volume=70; read from the
    // volume line alone, effects would come back as 70 and not 40.
    EXPECT_EQ(volumesRead(settingLinesParse(text), "settings.txt").volumes, make(70, 40, true));
}
}  // namespace
