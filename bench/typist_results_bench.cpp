// What a long results file costs typist at start-up: writes a results file
// of N lines (100,000 unless given) in a scratch folder and times reading it
// as the game does before its menu, median of several rounds, against an
// empty folder. Also writes the file for bench/typist_frame_rate.sh to start
// the real game with (the way "results" there).
//   build/bench/typist_results_bench [LINES] [KEEP_AS]
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "records/results.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr int kRounds = 9;

double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// Wall-clock milliseconds of one read; its CPU milliseconds into *cpu (on a
// busy machine the wall clock also counts the time others had the CPU).
double LoadMs(const std::string& path, int* games, double* cpu) {
    const double cpuStart = CpuMs();
    const auto start = Clock::now();
    ResultsBook book = Results_Load(path);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    *cpu = CpuMs() - cpuStart;
    *games = book.games;
    return ms;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
    char pattern[] = "/tmp/typist_results_bench_XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::string folder = pattern;
    const std::string path = folder + "/" + kResultsFileName;
    ResultsBook book = Results_Load(path);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fprintf(file, "%s\n", kResultsHeader);
    const int steps[] = {5, 9, 16, 25};
    for (int i = 0; i < lines; ++i) {
        ResultRow row{"2026-12-15 21:00:00",
                      "Learner",
                      steps[i % 4],
                      60 + i % 300,
                      i % 40,
                      i % 7,
                      i % 400,
                      i % 13,
                      i % 120,
                      80 + i % 21};
        std::fprintf(file, "%s\n", Results_FormatLine(row).c_str());
    }
    std::fclose(file);

    std::vector<double> full;
    std::vector<double> fullCpu;
    std::vector<double> empty;
    int games = 0;
    int none = 0;
    double cpu = 0;
    for (int round = 0; round < kRounds; ++round) {
        full.push_back(LoadMs(path, &games, &cpu));
        fullCpu.push_back(cpu);
        empty.push_back(LoadMs(folder + "/none.tsv", &none, &cpu));
    }
    std::printf("results file of %d lines (%d games read), median of %d reads:\n", lines, games,
                kRounds);
    std::printf("  %.2f ms (%.2f ms of CPU); no results file: %.3f ms\n", Median(full),
                Median(fullCpu), Median(empty));
    std::printf("added to start-up: %.2f ms\n", Median(full) - Median(empty));
    if (argc > 2) {
        std::rename(path.c_str(), argv[2]);
        std::printf("kept as %s\n", argv[2]);
    } else {
        std::remove(path.c_str());
    }
    rmdir(folder.c_str());
    return 0;
}
