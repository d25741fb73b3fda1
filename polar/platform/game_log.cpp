#include "platform/game_log.h"

#include <cstdio>
#include <cstdlib>

#include "platform/write_folder.h"

namespace {
constexpr const char* kLogFileName = "GameLog.txt";
constexpr const char* kInfoPrefix = "Log:  ";
constexpr const char* kFatalPrefix = "FATAL:  ";

// False until a line of this run is on disk: the first line starts a new
// file, later lines append. Only a line that was written counts, so a first
// open that fails cannot make this run append to the previous run's log.
bool logStarted = false;
}  // namespace

void writeLog(const char* message, int status) {
    // Opened and closed per line, so every line is on disk before a fatal exit.
    FILE* file = std::fopen(writePath(kLogFileName).c_str(), logStarted ? "a" : "w");
    if (file != nullptr) {
        std::fprintf(file, "%s%s\n", status == 0 ? kInfoPrefix : kFatalPrefix, message);
        if (std::fclose(file) == 0) {
            logStarted = true;
        }
    }
#ifdef __EMSCRIPTEN__
    // A page has no file to read: each line goes to the browser's console
    // too, where the page also finds a FATAL line to show.
    std::printf("%s%s\n", status == 0 ? kInfoPrefix : kFatalPrefix, message);
    std::fflush(stdout);
#endif
    if (status > 0) {
        std::exit(status);
    }
}
