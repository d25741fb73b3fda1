// Loading a word list as the game does at the start of a game, against the
// loader of the previous release (ASCII lines, no UTF-8 checks), on the same
// files in one run: the time each takes and the memory each keeps, from the
// peak resident size of a child process that loads one list with one loader.
//   build/bench/typist_words_bench FILE...
// bench/typist_words_bench.sh makes the lists (two million lines, ASCII and
// UTF-8) and adds Debian's German list.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "screens/word_font.h"
#include "words/dict.h"

namespace {

// Peak resident size of this process in KiB, from /proc.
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

// The previous release's loader, kept here only to be measured against: it
// counts the line feeds, then reads the lines with getc into one block.
Dictionary* previousLoader(const char* path) {
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr) {
        return nullptr;
    }
    const int lines = dictionary_count_lines(file);
    std::rewind(file);
    Dictionary* dict = dictionary_init();
    dict->count = lines;
    dict->words = new char*[lines > 0 ? lines : 0];
    std::vector<size_t> starts;
    starts.reserve(static_cast<size_t>(lines > 0 ? lines : 0));
    std::vector<char> text;
    std::fseek(file, 0, SEEK_END);
    text.reserve(static_cast<size_t>(std::ftell(file)) + starts.capacity() + 1);
    std::rewind(file);
    for (int i = 0; i < lines; ++i) {
        int c = getc_unlocked(file);
        if (c == EOF) {
            break;
        }
        starts.push_back(text.size());
        for (int length = 1;; ++length) {
            text.push_back(static_cast<char>(c));
            if (c == '\n' || length == kWordBufferSize - 1) {
                break;
            }
            c = getc_unlocked(file);
            if (c == EOF) {
                break;
            }
        }
        text.push_back('\0');
    }
    const size_t emptyWord = text.size();
    text.push_back('\0');
    char* block = new char[text.size()];
    std::memcpy(block, text.data(), text.size());
    for (int i = 0; i < lines; ++i) {
        const auto line = static_cast<size_t>(i);
        dict->words[i] = block + (line < starts.size() ? starts[line] : emptyWord);
    }
    std::fclose(file);
    return dict;
}

struct Result {
    double seconds;
    long peakKib;
    int words;
    int leftOut;
    double scanSeconds;  // finding the code points the word font needs
    int codepoints;
};

// One load in a child of its own, so that each peak is that load's alone.
bool measure(const char* path, bool previous, Result* result) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return false;
    }
    std::fflush(stdout);  // or the child writes the lines waiting here again
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        std::freopen("/dev/null", "w", stdout);  // the loader's "lines loaded!"
        const long before = statusKib("VmHWM:");
        const auto start = std::chrono::steady_clock::now();
        Dictionary* dict = previous ? previousLoader(path) : dictionary_start(path);
        Result r{};
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        r.words = dict != nullptr ? dict->count : -1;
        r.leftOut = dict != nullptr ? dictionary_left_out(dict) : 0;
        if (!previous && dict != nullptr) {
            const auto scan = std::chrono::steady_clock::now();
            r.codepoints = static_cast<int>(WordFont_Codepoints(dict).size());
            r.scanSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - scan).count();
        }
        // the peak of the whole start: the loaded list and the scan
        r.peakKib = statusKib("VmHWM:") - before;
        const bool written = write(pipeEnds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(written ? 0 : 1);
    }
    close(pipeEnds[1]);
    const bool read = child > 0 && ::read(pipeEnds[0], result, sizeof *result) ==
                                       static_cast<ssize_t>(sizeof *result);
    close(pipeEnds[0]);
    int status = 0;
    if (child > 0) {
        waitpid(child, &status, 0);
    }
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0 && result->words >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: typist_words_bench FILE...\n");
        return 2;
    }
    std::printf("%-40s %-9s %10s %9s %14s %9s %11s %11s\n", "list", "loader", "words", "load s",
                "peak +KiB", "left out", "glyph scan", "codepoints");
    for (int i = 1; i < argc; ++i) {
        for (bool previous : {true, false}) {
            Result r{};
            if (!measure(argv[i], previous, &r)) {
                std::fprintf(stderr, "typist_words_bench: cannot load %s\n", argv[i]);
                return 1;
            }
            std::printf("%-40s %-9s %10d %9.3f %14ld %9d %11.3f %11d\n", argv[i],
                        previous ? "previous" : "UTF-8", r.words, r.seconds, r.peakKib, r.leftOut,
                        r.scanSeconds, r.codepoints);
        }
    }
    return 0;
}
