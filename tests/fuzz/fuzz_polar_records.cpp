// libFuzzer target: polar's player files on any bytes. The input is cut at
// its first NUL byte into results.tsv and settings.txt as a player might
// leave them, in a folder of the target's own. Beyond the sanitizers'
// checks: what is read stays within what a game can hold (the best time is
// none or a time of tenths that fit, the volume a step of 10 up to 100), a
// game recorded into a results file that was taken reads back as one more
// good line with no line lost, and a sound change saved reads back while the lines that are
// not polar's stay.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "records/results_file.h"
#include "records/settings_file.h"

namespace {
std::string folder;

void checkResults(const std::string& text) {
    const std::string path = folder + "/" + kResultsFileName;
    fuzz::writePlayerFile(path, text);
    ResultsBook book = resultsLoad(path);
    FUZZ_CHECK(book.games >= 0 && book.damaged >= 0);
    for (const auto& best : book.bestWon) {
        FUZZ_CHECK(best.first >= kResultsFirstLevel && best.first <= kResultsMostLevel);
        FUZZ_CHECK(best.second >= 0);
    }
    FUZZ_CHECK(book.warnings.size() <= 1);
    if (!book.writable) {
        return;
    }
    ResultRow row;
    row.date = "2026-12-24 18:00:00";
    row.outcome = kOutcomeWon;
    row.tenths = 1234;
    row.alarms = 1;
    row.livesLost = 0;
    row.fishLeft = 3;
    const int games = book.games;
    const int damaged = book.damaged;
    FUZZ_CHECK(resultsAppend(&book, row));
    const ResultsBook again = resultsLoad(path);
    // One line more, and no line lost: a last line that lacked only its
    // line feed is whole again once the next game's line starts after it.
    FUZZ_CHECK(again.games + again.damaged == games + damaged + 1);
    FUZZ_CHECK(again.games >= games + 1 && again.games <= games + 2);
    FUZZ_CHECK(resultsBest(again, row.level) >= 0 && resultsBest(again, row.level) <= 1234);
}

void checkSettings(const std::string& text) {
    const std::string path = folder + "/" + kSettingsFileName;
    fuzz::writePlayerFile(path, text);
    const SettingsRead read = settingsLoad(path);
    const SoundSettings& got = read.settings;
    FUZZ_CHECK(got.volumePercent >= 0 && got.volumePercent <= kVolumeMostPercent &&
               got.volumePercent % kVolumeStepPercent == 0);
    FUZZ_CHECK(read.warnings.size() <= 1);
    SoundSettings after = got;
    after.muted = !got.muted;
    std::string why;
    FUZZ_CHECK(settingsSave(path, got, after, &why));
    const SettingsRead again = settingsLoad(path);
    FUZZ_CHECK(again.settings == after);
    // Damaged lines of polar's own keys go; unknown lines stay.
    FUZZ_CHECK(again.skipped <= read.skipped);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char pattern[] = "/tmp/fuzz_polar_records_XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    folder = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t cut = input.find('\0');
    checkResults(input.substr(0, cut));
    checkSettings(cut == std::string::npos ? std::string() : input.substr(cut + 1));
    return 0;
}
