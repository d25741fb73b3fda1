// Small helpers shared by the fuzz targets.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// A broken promise is a finding: report it and abort, which libFuzzer
// records as a crash with the input that caused it.
#define FUZZ_CHECK(condition)                                                                  \
    do {                                                                                       \
        if (!(condition)) {                                                                    \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

namespace fuzz {

// The games print progress lines on standard output; millions of them would
// only slow the fuzzer down.
inline void silenceStdout() {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) {
        std::abort();
    }
}

// The input as a file with a path, in memory: the loaders open files by name.
class MemoryFile {
public:
    MemoryFile(const uint8_t* data, size_t size) : fd_(memfd_create("fuzz-input", MFD_CLOEXEC)) {
        if (fd_ < 0) {
            std::abort();
        }
        size_t written = 0;
        while (written < size) {
            const ssize_t n = write(fd_, data + written, size - written);
            if (n <= 0) {
                std::abort();
            }
            written += static_cast<size_t>(n);
        }
        std::snprintf(path_, sizeof path_, "/proc/self/fd/%d", fd_);
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    const char* path() const { return path_; }

private:
    int fd_;
    char path_[64] = "";
};

// A loaded word list keeps its words back to back in one block owned by the
// first word.
inline void freeLoadedWords(char** words, int n) {
    if (n > 0) {
        delete[] words[0];
    }
    delete[] words;
}

// Words in buffers of their own (the built-in list, a drawn pool).
inline void freeWords(char** words, int n) {
    if (words == nullptr) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        delete[] words[i];
    }
    delete[] words;
}

// A player's file as the input gives it, in place of what the last run left
// there (a file written beside it included).
inline void writePlayerFile(const std::string& path, const std::string& text) {
    std::remove((path + ".new").c_str());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(file != nullptr);
    FUZZ_CHECK(std::fwrite(text.data(), 1, text.size(), file) == text.size());
    FUZZ_CHECK(std::fclose(file) == 0);
}

}  // namespace fuzz
