// What the player did in one game, counted as it happens, and the figures a
// typist reads from it: words per minute and accuracy.
#pragma once

// Words per minute count five characters as a word, as typing tests do.
constexpr int kCharsPerWord = 5;
// Shorter games say too little about the player to be kept.
constexpr double kMinRecordedSeconds = 5.0;

struct GameTally {
    int wordsCompleted;
    int wordsEscaped;  // left the window on the left
    int acceptedKeys;  // characters typed that matched
    int wrongKeys;     // keys in the typed range that did not match
    double seconds;    // time played
};

// The running game's tally; Tally_Reset starts it over for a new game.
extern GameTally gameTally;

void Tally_Reset();
// The rules call these at the moment each thing happens.
void Tally_AcceptedKey();
void Tally_WrongKey();
void Tally_WordCompleted();
void Tally_WordEscaped();

// Accepted characters / 5 per minute, rounded; 0 without time played.
int Tally_Wpm(const GameTally& tally);
// Accepted keys in percent of all keys, rounded down so that 100 means no
// wrong key at all; 0 without keys.
int Tally_AccuracyPercent(const GameTally& tally);

enum class TallyVerdict {
    kRecorded,
    kNoKey,     // the player typed nothing
    kTooShort,  // under kMinRecordedSeconds
};
TallyVerdict Tally_Verdict(const GameTally& tally);
