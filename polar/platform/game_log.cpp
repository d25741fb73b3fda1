#include "platform/game_log.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "platform/write_folder.h"

namespace {
constexpr const char* kLogFileName = "GameLog.txt";
constexpr const char* kInfoPrefix = "Log:  ";
constexpr const char* kFatalPrefix = "FATAL:  ";

// False until a line of this run is on disk: the first line starts a new
// file, later lines append. Only a line that was written counts, so a first
// open that fails cannot make this run append to the previous run's log.
bool logStarted = false;
// Something other than a plain file is where the log goes (a named pipe, a
// folder): it is left alone, said once, and the lines go to standard error
// while it is there.
bool logNotPlain = false;

// Opens the log without waiting on a named pipe: it is looked at first, and
// checked again once open in case it changed in between.
std::FILE* openLog(const std::string& path, bool append) {
    std::string why;
    if (fileKind(path, &why) == FileKind::kOther) {
        logNotPlain = true;
        return nullptr;
    }
#ifdef _WIN32
    return std::fopen(path.c_str(), append ? "a" : "w");
#else
    constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file
    const int fd = open(path.c_str(),
                        O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : O_TRUNC),
                        kNewFileMode);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        logNotPlain = true;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, append ? "a" : "w");
    if (file == nullptr) {
        close(fd);
    }
    return file;
#endif
}
}  // namespace

void writeLog(const char* message, int status) {
    const char* prefix = status == 0 ? kInfoPrefix : kFatalPrefix;
    // Opened and closed per line, so every line is on disk before a fatal exit.
    const std::string path = writePath(kLogFileName);
    logNotPlain = false;
    std::FILE* file = openLog(path, logStarted);
    if (file != nullptr) {
        std::fprintf(file, "%s%s\n", prefix, message);
        if (std::fclose(file) == 0) {
            logStarted = true;
        }
    } else if (logNotPlain) {
        static bool toldOnce = false;
        if (!toldOnce) {
            toldOnce = true;
            std::fprintf(
                stderr,
                "%s%s is not a plain file; it is left alone and the log goes to standard error\n",
                kInfoPrefix, path.c_str());
        }
        std::fprintf(stderr, "%s%s\n", prefix, message);
    }
#ifdef __EMSCRIPTEN__
    // A page has no file to read: each line goes to the browser's console
    // too, where the page also finds a FATAL line to show.
    std::printf("%s%s\n", prefix, message);
    std::fflush(stdout);
#endif
    if (status > 0) {
#ifdef _WIN32
        // exit would run the library's shutdown, which stops the sound and
        // the window while their threads still run; under Windows such a
        // thread may then run code already unloaded, a crash that shows a
        // debugger instead of ending with the status. The log is on disk
        // line by line: the process ends at once, its other threads stopped
        // before anything is unloaded.
        std::fflush(nullptr);
        std::_Exit(status);
#else
        std::exit(status);
#endif
    }
}
