// Which sound each event asks for under the three key-sound choices, the
// click's rise along a word, a frame's cues (a completing key clicks and
// chimes), and what the sound keys do to the settings and the note.
#include "sound/sound_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
// Checks the rules that turn game events and sound keys into effects, pitches, settings and notes,
// by comparing returned values. SoundRules_Cue answers for one event, and SoundRules_ForFrame
// gives the ordered list for everything that happened in a frame. SoundRules_Apply changes a
// SoundSettings and returns bits for the settings it touched; the note and the volumes are then
// read from that same object. The key test carries one object through all its steps, so each
// expected value depends on the steps before it.
constexpr KeySounds kAll = KeySounds::kAll;
constexpr KeySounds kErrors = KeySounds::kErrorsOnly;
constexpr KeySounds kNoKeys = KeySounds::kNone;

TEST(SoundRules, EachEventUnderEachKeySoundsChoice) {
    struct Row {
        SoundEvent event;
        KeySounds keySounds;
        Effect effect;
    };
    // Errors only silences the click of an accepted key but keeps the tick of a wrong one; no key
    // sounds silences both.
    const Row rows[] = {
        {SoundEvent::kKeyAccepted, kAll, Effect::kClick},
        {SoundEvent::kKeyAccepted, kErrors, Effect::kNone},
        {SoundEvent::kKeyAccepted, kNoKeys, Effect::kNone},
        {SoundEvent::kKeyWrong, kAll, Effect::kTick},
        {SoundEvent::kKeyWrong, kErrors, Effect::kTick},
        {SoundEvent::kKeyWrong, kNoKeys, Effect::kNone},
        // The words' sounds are not key sounds: every choice hears them.
        {SoundEvent::kWordCompleted, kAll, Effect::kChime},
        {SoundEvent::kWordCompleted, kErrors, Effect::kChime},
        {SoundEvent::kWordCompleted, kNoKeys, Effect::kChime},
        {SoundEvent::kWordEscaped, kAll, Effect::kSweep},
        {SoundEvent::kWordEscaped, kNoKeys, Effect::kSweep},
        {SoundEvent::kNewBest, kAll, Effect::kFanfare},
        {SoundEvent::kNewBest, kNoKeys, Effect::kFanfare},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SoundRules_Cue(row.event, 1, row.keySounds).effect, row.effect)
            << "event " << static_cast<int>(row.event) << ", key sounds "
            << static_cast<int>(row.keySounds);
    }
}

TEST(SoundRules, ClickRisesASemitoneALetterUpToAFifth) {
    EXPECT_FLOAT_EQ(SoundRules_Cue(SoundEvent::kKeyAccepted, 1, kAll).pitch, 1.0f);
    float last = 0.0f;
    // Letter n sounds n - 1 semitones above the first, so the loop ends at kClickRiseSemitones +
    // 1, where the rise reaches its top. One letter more would repeat that pitch and fail the
    // strictly rising check.
    for (int letters = 1; letters <= kClickRiseSemitones + 1; ++letters) {
        const float pitch = SoundRules_Cue(SoundEvent::kKeyAccepted, letters, kAll).pitch;
        EXPECT_NEAR(pitch, std::pow(2.0f, (letters - 1) / 12.0f), 1e-5) << letters;
        EXPECT_GT(pitch, last) << letters;
        last = pitch;
    }
    // The 7 is written out instead of taken from kClickRiseSemitones, which pins the cap itself:
    // 30 letters still give 2^(7/12), about 1.498.
    const float fifth = std::pow(2.0f, 7 / 12.0f);
    EXPECT_NEAR(SoundRules_Cue(SoundEvent::kKeyAccepted, 30, kAll).pitch, fifth, 1e-5);
    // A count that went wrong somewhere is still a click at the start.
    EXPECT_FLOAT_EQ(SoundRules_Cue(SoundEvent::kKeyAccepted, 0, kAll).pitch, 1.0f);
    // The tick does not rise: six letters into a word it keeps its plain pitch.
    EXPECT_FLOAT_EQ(SoundRules_Cue(SoundEvent::kKeyWrong, 6, kAll).pitch, 1.0f);
}

TEST(SoundRules, FrameCuesInTheOrderTheyStart) {
    struct Row {
        const char* what;
        // Rows fill this by position: key accepted, key wrong, the letter count that sets the
        // click's pitch, word completed, word escaped.
        GameEvents events;
        KeySounds keySounds;
        std::vector<Effect> effects;
    };
    // A silenced key sound leaves no entry behind, not even one with Effect::kNone: completing a
    // word under errors only gives a list of one, the chime.
    const Row rows[] = {
        {"nothing happened", {}, kAll, {}},
        {"an accepted key", {true, false, 2, false, false}, kAll, {Effect::kClick}},
        {"the key that completes the word",
         {true, false, 5, true, false},
         kAll,
         {Effect::kClick, Effect::kChime}},
        {"completing, errors only", {true, false, 5, true, false}, kErrors, {Effect::kChime}},
        {"completing, no key sounds", {true, false, 5, true, false}, kNoKeys, {Effect::kChime}},
        {"a wrong key", {false, true, 0, false, false}, kAll, {Effect::kTick}},
        {"a wrong key, errors only", {false, true, 0, false, false}, kErrors, {Effect::kTick}},
        {"a wrong key, no key sounds", {false, true, 0, false, false}, kNoKeys, {}},
        {"a blank line scores with no key", {false, false, 0, true, false}, kAll, {Effect::kChime}},
        {"the word escaped", {false, false, 0, false, true}, kNoKeys, {Effect::kSweep}},
    };
    for (const Row& row : rows) {
        const std::vector<SoundCue> cues = SoundRules_ForFrame(row.events, row.keySounds);
        std::vector<Effect> effects;
        for (const SoundCue& cue : cues) {
            effects.push_back(cue.effect);
        }
        // Comparing whole lists checks the number of cues and their order as well as the effects.
        EXPECT_EQ(effects, row.effects) << row.what;
    }
    // The fifth letter, not the interval: the click comes first in the list, and 5 letters put it
    // 4 semitones up, about 1.26.
    const GameEvents fifth{true, false, 5, true, false};
    EXPECT_NEAR(SoundRules_ForFrame(fifth, kAll)[0].pitch, std::pow(2.0f, 4 / 12.0f), 1e-5);
}

TEST(SoundRules, KeysStepMuteAndChooseWithTheirNotes) {
    SoundSettings settings;
    // The first step down gives 90, so fresh settings start at 100 and a step is 10.
    EXPECT_EQ(SoundRules_Apply(SoundKey::kQuieter, &settings), kSettingVolume);
    EXPECT_EQ(settings.volume, 90);
    EXPECT_EQ(SoundRules_Note(SoundKey::kQuieter, settings), "VOLUME 90 %");
    EXPECT_FLOAT_EQ(SoundRules_MasterVolume(settings), 0.9f);
    EXPECT_EQ(SoundRules_Apply(SoundKey::kLouder, &settings), kSettingVolume);
    // The second press finds the volume at 100 already, and still reports kSettingVolume.
    EXPECT_EQ(SoundRules_Apply(SoundKey::kLouder, &settings), kSettingVolume);
    EXPECT_EQ(settings.volume, 100) << "no louder than 100 %";
    // Ten presses take 100 to 0; the other two push against the floor.
    for (int i = 0; i < 12; ++i) {
        SoundRules_Apply(SoundKey::kQuieter, &settings);
    }
    EXPECT_EQ(settings.volume, 0) << "no quieter than 0 %";
    EXPECT_EQ(SoundRules_Note(SoundKey::kQuieter, settings), "VOLUME 0 %");

    settings.volume = 47;  // between two steps, as a hand-edited file may say
    SoundRules_Apply(SoundKey::kLouder, &settings);
    // From 47 the louder key lands on a multiple of ten, 60, and not on 57.
    EXPECT_EQ(settings.volume, 60);

    EXPECT_EQ(SoundRules_Apply(SoundKey::kMute, &settings), kSettingMute);
    EXPECT_TRUE(settings.mute);
    // Muting silences the master volume but leaves the stored 60 alone, which is why the next
    // quieter key arrives at 50.
    EXPECT_FLOAT_EQ(SoundRules_MasterVolume(settings), 0.0f);
    EXPECT_EQ(SoundRules_Note(SoundKey::kMute, settings), "SOUND MUTED (M)");
    // A volume key while muted is heard: it unmutes, and says it changed both.
    EXPECT_EQ(SoundRules_Apply(SoundKey::kQuieter, &settings), kSettingVolume | kSettingMute);
    EXPECT_FALSE(settings.mute);
    EXPECT_EQ(settings.volume, 50);
    // Two presses cancel out, and the volume of 50 comes through unchanged.
    SoundRules_Apply(SoundKey::kMute, &settings);
    SoundRules_Apply(SoundKey::kMute, &settings);
    EXPECT_FALSE(settings.mute);
    EXPECT_EQ(SoundRules_Note(SoundKey::kMute, settings), "VOLUME 50 %");

    const char* notes[] = {"KEY SOUNDS: ERRORS ONLY", "KEY SOUNDS: NONE", "KEY SOUNDS: ALL"};
    // Nothing above touched the key sounds, so the cycle starts from all and the third press
    // returns there. Each entry pairs with the note at the same index.
    const KeySounds order[] = {kErrors, kNoKeys, kAll};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(SoundRules_Apply(SoundKey::kKeySounds, &settings), kSettingKeySounds);
        EXPECT_EQ(settings.keySounds, order[i]);
        EXPECT_EQ(SoundRules_Note(SoundKey::kKeySounds, settings), notes[i]);
    }
    EXPECT_EQ(SoundRules_Apply(SoundKey::kNone, &settings), 0u);

    // The options screen's music row: off, then on at its full share,
    // whatever share the file held.
    settings.music = 40;
    EXPECT_EQ(SoundRules_Apply(SoundKey::kMusic, &settings), kSettingMusic);
    EXPECT_EQ(settings.music, 0);
    EXPECT_EQ(SoundRules_Note(SoundKey::kMusic, settings), "MUSIC OFF");
    EXPECT_EQ(SoundRules_Apply(SoundKey::kMusic, &settings), kSettingMusic);
    EXPECT_EQ(settings.music, kVolumeMax);
    EXPECT_EQ(SoundRules_Note(SoundKey::kMusic, settings), "MUSIC ON");
}

TEST(SoundRules, MusicSharesTheVolumeAndQuietensOnQuietScreens) {
    SoundSettings settings;
    settings.music = 80;
    // The volume is still at its default of 100, so 0.8 is the music's own share of 80; a quiet
    // screen halves it to 0.4.
    EXPECT_FLOAT_EQ(SoundRules_MusicVolume(settings, false), 0.8f);
    EXPECT_FLOAT_EQ(SoundRules_MusicVolume(settings, true), 0.4f);
    settings.music = 0;
    EXPECT_FLOAT_EQ(SoundRules_MusicVolume(settings, false), 0.0f);
}
}  // namespace
