#include "game_log.h"

#include <cstdio>
#include <cstdlib>

namespace {
// The first line of a run starts a new file; later lines append.
bool logStarted = false;
constexpr const char* kLogFileName = "GameLog.txt";
}  // namespace

void writeLog(const char* message, int status) {
    // Opened and closed per line, so every line is on disk before a fatal exit.
    FILE* file = std::fopen(kLogFileName, logStarted ? "a" : "w");
    if (file != nullptr) {
        std::fprintf(file, "%s%s\n", status == 0 ? "Log:  " : "FATAL:  ", message);
        std::fclose(file);
    }
    logStarted = true;
    if (status > 0) {
        std::exit(status);
    }
}
