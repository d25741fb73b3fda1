// What a year of daily play costs typist at start-up now that it keeps key
// statistics: writes a results file of N games (10,000 unless given) and a
// keys file of K characters (200 unless given) in a scratch folder, and times
// what the game does with them before its menu (read both files, rank the
// practice keys), median of several rounds, against reading the results
// file alone and against an empty folder. With a folder as the third
// argument, the two files are kept there for bench/typist_progress_rate.sh.
//   build/bench/typist_trainer_bench [GAMES] [CHARACTERS] [KEEP_IN]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "records/key_stats.h"
#include "records/results.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 15;
// The scripts a player's lists might hold: Latin, Latin-1, Cyrillic, Greek.
constexpr int kFirstCharacters[] = {0x21, 0xC0, 0x410, 0x391};

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

struct Timing {
    double wall;
    double cpu;
};

// The start-up's reading of the records: the results file, and with keys
// the keys file and the practice keys.
Timing Load(const std::string& folder, bool keys, int* games, int* characters) {
    const double cpuStart = CpuMs();
    const auto start = Clock::now();
    ResultsBook book = Results_Load(folder + "/" + kResultsFileName);
    *games = book.games;
    if (keys) {
        KeysBook keysBook = KeyStats_Load(folder + "/" + kKeysFileName);
        *characters = static_cast<int>(keysBook.totals.size());
        std::vector<RankedKey> practice =
            KeyStats_Weakest(keysBook.totals, kHistoryMinTries, kPracticeKeys, false);
        if (practice.size() > static_cast<size_t>(kPracticeKeys)) {
            std::abort();
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return {ms, CpuMs() - cpuStart};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void WriteFiles(const std::string& folder, int games, int characters) {
    std::FILE* file = std::fopen((folder + "/" + kResultsFileName).c_str(), "wb");
    std::fprintf(file, "%s\n", kResultsHeader);
    for (int i = 0; i < games; ++i) {
        // About 27 games a day over a year, at the two slower paces.
        char date[32];
        std::snprintf(date, sizeof date, "2026-%02d-%02d %02d:%02d:00", 1 + i / 850 % 12,
                      1 + i / 30 % 28, 8 + i % 12, i % 60);
        ResultRow row{date,
                      "Learner",
                      i % 3 == 0 ? 8 : 4,
                      60 + i % 300,
                      i % 40,
                      i % 7,
                      i % 400,
                      i % 13,
                      15 + i % 50,
                      70 + i % 31,
                      i % 2 ? kModeAll : kModeWeakKeys};
        row.pace = row.step == 4 ? "Learner" : "Average";
        std::fprintf(file, "%s\n", Results_FormatLine(row).c_str());
    }
    std::fclose(file);
    KeysBook keys;
    keys.path = folder + "/" + kKeysFileName;
    KeyTable table;
    for (int i = 0; i < characters; ++i) {
        const int character = kFirstCharacters[i % 4] + i / 4;
        KeyCount& count = table[character];
        count.right = 500 + i * 37 % 4000;
        count.wrong = i * 13 % 300;
        count.timed = count.right / 2;
        count.milliseconds = count.timed * (150 + i % 200);
    }
    KeyStats_Record(&keys, table);
}
}  // namespace

int main(int argc, char** argv) {
    const int games = argc > 1 ? std::atoi(argv[1]) : 10000;
    const int characters = argc > 2 ? std::atoi(argv[2]) : 200;
    char pattern[] = "/tmp/typist_trainer_bench_XXXXXX";
    char emptyPattern[] = "/tmp/typist_trainer_bench_empty_XXXXXX";
    if (mkdtemp(pattern) == nullptr || mkdtemp(emptyPattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = pattern;
    const std::string empty = emptyPattern;
    WriteFiles(folder, games, characters);

    std::vector<double> both, bothCpu, resultsOnly, nothing;
    int readGames = 0;
    int readCharacters = 0;
    int none = 0;
    for (int round = 0; round < kRounds; ++round) {
        const Timing all = Load(folder, true, &readGames, &readCharacters);
        both.push_back(all.wall);
        bothCpu.push_back(all.cpu);
        resultsOnly.push_back(Load(folder, false, &readGames, &none).wall);
        nothing.push_back(Load(empty, true, &none, &none).wall);
    }
    std::printf("%d games and %d characters read (files of %d and %d lines), median of %d:\n",
                readGames, readCharacters, games, characters, kRounds);
    std::printf("  results and keys: %.2f ms (%.2f ms of CPU)\n", Median(both), Median(bothCpu));
    std::printf("  results alone:    %.2f ms\n", Median(resultsOnly));
    std::printf("  empty folder:     %.3f ms\n", Median(nothing));
    std::printf("added to start-up: %.2f ms (the keys file and practice keys: %.2f ms)\n",
                Median(both) - Median(nothing), Median(both) - Median(resultsOnly));
    if (argc > 3) {
        for (const char* name : {kResultsFileName, kKeysFileName}) {
            std::rename((folder + "/" + name).c_str(), (std::string(argv[3]) + "/" + name).c_str());
        }
        std::printf("kept in %s\n", argv[3]);
    } else {
        std::remove((folder + "/" + kResultsFileName).c_str());
        std::remove((folder + "/" + kKeysFileName).c_str());
    }
    rmdir(folder.c_str());
    rmdir(empty.c_str());
    return 0;
}
