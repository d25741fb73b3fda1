/*
 * Counts one game's keys and words in the shared gameTally and derives speed, accuracy and a
 * verdict from whichever tally is passed in.
 */
#include "records/tally.h"

#include <cmath>

namespace {
constexpr double kSecondsPerMinute = 60.0;
constexpr int kPercent = 100;
}  // namespace

GameTally gameTally = {};

void Tally_Reset() {
    gameTally = GameTally{};
}

void Tally_AcceptedKey() {
    gameTally.acceptedKeys += 1;
}

void Tally_WrongKey() {
    gameTally.wrongKeys += 1;
}

void Tally_WordCompleted() {
    gameTally.wordsCompleted += 1;
}

void Tally_WordEscaped() {
    gameTally.wordsEscaped += 1;
}

int Tally_Wpm(const GameTally& tally) {
    if (tally.seconds <= 0.0) {
        return 0;
    }
    const double words = static_cast<double>(tally.acceptedKeys) / kCharsPerWord;
    // 130 accepted keys in 45 seconds are 26 words, 34.67 a minute, rounded to 35.
    return static_cast<int>(std::lround(words * kSecondsPerMinute / tally.seconds));
}

int Tally_AccuracyPercent(const GameTally& tally) {
    const long keys = static_cast<long>(tally.acceptedKeys) + tally.wrongKeys;
    if (keys <= 0) {
        return 0;
    }
    // Integer division rounds down: 199 accepted and 1 wrong give 19900 / 200 = 99.
    return static_cast<int>(static_cast<long>(tally.acceptedKeys) * kPercent / keys);
}

TallyVerdict Tally_Verdict(const GameTally& tally) {
    // Tested before the time, so a short game without keys is kNoKey.
    if (tally.acceptedKeys + tally.wrongKeys == 0) {
        return TallyVerdict::kNoKey;
    }
    if (tally.seconds < kMinRecordedSeconds) {
        return TallyVerdict::kTooShort;
    }
    return TallyVerdict::kRecorded;
}
