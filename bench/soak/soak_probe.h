// Shared part of the soak probes: preloaded into an unchanged game, they find
// the game's globals at the offsets the soak script read with nm (the games
// are position-independent, so each offset is added to the program's load
// address) and publish what they hold in a one-line status file.
//
// Environment, set by bench/soak.sh:
//   SOAK_STATUS_FILE  the file rewritten in place with the latest line
//   SOAK_SYMBOLS      "name=hexoffset,name=hexoffset,..." from nm
//
// The probe runs on the game's own thread, inside a call the game makes once
// a frame, so it reads the game's data between two of the game's own steps.
// It reads and never writes the game's memory.
#pragma once

#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace soak {

// Status lines are padded to this size, so a rewrite in place always covers
// the previous line.
constexpr size_t kLineBytes = 256;
// The status file is rewritten at most this often (seconds).
constexpr double kPublishSeconds = 0.1;

inline double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

inline int programBase(dl_phdr_info* info, size_t /*size*/, void* data) {
    // The first object dl_iterate_phdr reports is the program itself.
    *static_cast<uintptr_t*>(data) = info->dlpi_addr;
    return 1;
}

// The run-time address of a global of the program, or 0 when the soak
// script did not name it.
inline uintptr_t symbolAddress(const char* name) {
    const char* list = std::getenv("SOAK_SYMBOLS");
    if (list == nullptr) {
        return 0;
    }
    const size_t length = std::strlen(name);
    for (const char* p = list; *p != '\0';) {
        if (std::strncmp(p, name, length) == 0 && p[length] == '=') {
            uintptr_t base = 0;
            dl_iterate_phdr(programBase, &base);
            return base + static_cast<uintptr_t>(std::strtoull(p + length + 1, nullptr, 16));
        }
        const char* comma = std::strchr(p, ',');
        if (comma == nullptr) {
            break;
        }
        p = comma + 1;
    }
    return 0;
}

template <typename T>
T* global(const char* name) {
    return reinterpret_cast<T*>(symbolAddress(name));
}

// Rewrites the status file with one line, at most every kPublishSeconds
// (force: now).
class Status {
public:
    void publish(bool force, const char* format, ...) __attribute__((format(printf, 3, 4))) {
        const double now = monotonicSeconds();
        if (!force && now - last_ < kPublishSeconds) {
            return;
        }
        last_ = now;
        if (fd_ == -1) {
            const char* path = std::getenv("SOAK_STATUS_FILE");
            fd_ = path != nullptr ? open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644) : -2;
        }
        if (fd_ < 0) {
            return;
        }
        char line[kLineBytes];
        std::memset(line, ' ', sizeof line);
        va_list args;
        va_start(args, format);
        const int n = std::vsnprintf(line, sizeof line - 1, format, args);
        va_end(args);
        if (n >= 0 && static_cast<size_t>(n) < sizeof line - 1) {
            line[n] = ' ';
        }
        line[sizeof line - 1] = '\n';
        if (pwrite(fd_, line, sizeof line, 0) != static_cast<ssize_t>(sizeof line)) {
            fd_ = -2;
        }
    }

private:
    int fd_ = -1;
    double last_ = 0.0;
};

}  // namespace soak
