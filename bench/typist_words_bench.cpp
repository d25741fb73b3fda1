// Loading a word list as the game does at the start of a game: the time it
// takes and the memory it keeps, from the process's own peak resident size.
//   build/bench/typist_words_bench FILE
// For a list of two million short lines:
//   seq -f 'w%07g' 2000000 >/tmp/words && build/bench/typist_words_bench /tmp/words
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "dict.h"

namespace {

// Peak and current resident size of this process in KiB, from /proc.
long statusKib(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, std::strlen(field), field) == 0) {
            return std::stol(line.substr(std::strlen(field)));
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: typist_words_bench FILE\n");
        return 2;
    }
    const long before = statusKib("VmHWM:");
    const auto start = std::chrono::steady_clock::now();
    Dictionary* dict = dictionary_start(argv[1]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (dict == nullptr) {
        std::fprintf(stderr, "typist_words_bench: cannot open %s\n", argv[1]);
        return 1;
    }
    char** pool = dictionary_array_random_words(dict, 18);
    std::printf("words %d, load %.3f s, peak resident %ld KiB before, %ld KiB after (+%ld KiB)\n",
                dict->count, seconds, before, statusKib("VmHWM:"), statusKib("VmHWM:") - before);
    return pool == nullptr ? 1 : 0;
}
