// libFuzzer target: typist's player files on any bytes. The input is cut at
// its NUL bytes into results.tsv, keys.tsv, pace.txt and words_mode.txt as a
// player might leave them, in a folder of the target's own. Beyond the
// sanitizers' checks: every figure made from what was read stays true (the
// chart's axis covers the fastest game, percents lie between 0 and 100,
// means are not negative), and a game recorded into a file that was taken is
// read back whole: no line written is later refused.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "records/key_stats.h"
#include "records/pace.h"
#include "records/results.h"
#include "records/words_mode.h"
#include "screens/progress.h"
#include "screens/results_card.h"

namespace {
std::string folder;

void checkResults(const std::string& text) {
    const std::string path = folder + "/" + kResultsFileName;
    fuzz::writePlayerFile(path, text);
    ResultsBook book = Results_Load(path);
    for (const auto& pace : book.recent) {
        const ProgressChart chart = Progress_Chart(pace.second);
        for (const RecentGame& game : pace.second) {
            FUZZ_CHECK(chart.axisMax >= game.wpm);
            FUZZ_CHECK(game.accuracy >= 0 && game.accuracy <= 100);
        }
        FUZZ_CHECK(chart.axisStep > 0 && chart.axisMax / chart.axisStep <= kChartMaxLines);
    }
    if (!book.writable) {
        return;
    }
    const int games = book.games;
    const int damaged = book.damaged;
    ResultRow row{"2027-01-04 01:00:00", "Learner", 4, 60, 10, 2, 50, 1, 10, 98};
    FUZZ_CHECK(Results_Append(&book, row));
    const ResultsBook again = Results_Load(path);
    FUZZ_CHECK(again.writable);
    // The game's line is read back. A last line that had lost its line feed
    // was counted damaged, and is a line of its own now, good or not.
    FUZZ_CHECK(again.games >= games + 1);
    FUZZ_CHECK(again.games + again.damaged == games + damaged + 1);
}

void checkKeys(const std::string& text) {
    const std::string path = folder + "/" + kKeysFileName;
    fuzz::writePlayerFile(path, text);
    KeysBook book = KeyStats_Load(path);
    for (const RankedKey& key : KeyStats_Weakest(book.totals, 0, -1, false)) {
        const int percent = KeyStats_MissPercent(key.count);
        FUZZ_CHECK(percent >= 0 && percent <= 100);
        FUZZ_CHECK(KeyStats_MeanMilliseconds(key.count) >= 0);
        FUZZ_CHECK(Progress_KeyFigures(key).find('-') == std::string::npos);
        FUZZ_CHECK(ResultsCard_KeyShare(key).find('-') == std::string::npos);
    }
    if (!book.writable) {
        return;
    }
    const KeyTable before = book.totals;
    KeyTable game;
    for (const auto& entry : before) {
        game[entry.first] = KeyCount{3, 2, 2, 700};
    }
    game['q'] = KeyCount{1, 1, 1, 100};
    FUZZ_CHECK(KeyStats_Record(&book, game));
    const KeysBook again = KeyStats_Load(path);
    FUZZ_CHECK(again.writable && again.damaged == 0);
    for (const auto& entry : before) {
        const KeyCount& sum = again.totals.at(entry.first);
        FUZZ_CHECK(sum.right >= entry.second.right && sum.right <= kMaxKeyCount);
        FUZZ_CHECK(sum.timed <= sum.right);
    }
}

void checkChoices(const std::string& pace, const std::string& mode) {
    fuzz::writePlayerFile(folder + "/" + kPaceFileName, pace);
    fuzz::writePlayerFile(folder + "/" + kWordsModeFileName, mode);
    std::string warning;
    const int step = Pace_Load(folder + "/" + kPaceFileName, &warning);
    bool named = false;
    for (const Pace& known : kPaces) {
        named = named || known.step == step;
    }
    FUZZ_CHECK(named);
    const WordsMode words = WordsMode_Load(folder + "/" + kWordsModeFileName, &warning);
    FUZZ_CHECK(words == WordsMode::kAll || words == WordsMode::kWeakKeys);
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceStdout();
    char pattern[] = "/tmp/fuzz_records_XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    folder = pattern;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> parts(4);
    size_t part = 0;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part + 1 < parts.size()) {
            part += 1;
        } else {
            parts[part].push_back(static_cast<char>(data[i]));
        }
    }
    checkResults(parts[0]);
    checkKeys(parts[1]);
    checkChoices(parts[2], parts[3]);
    return 0;
}
