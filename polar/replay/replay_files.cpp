#include "replay/replay_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include "records/storage.h"

std::string bestReplayFileName(const std::string& level) {
    return level + "-best.replay";
}

bool replayReadFile(const std::string& path, std::string* text, std::string* why) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        *why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *why = "it is not a plain file";
        return false;
    }
    if (status.st_size > kReplayMostFileBytes) {
        *why = "it is far too large to be a replay";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        *why = std::strerror(errno);
        return false;
    }
    text->assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    if (static_cast<long>(text->size()) > kReplayMostFileBytes) {
        *why = "it is far too large to be a replay";
        return false;
    }
    return true;
}

bool replayWriteFile(const std::string& path, const std::string& text, std::string* why) {
    struct stat status {};
    if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        *why = "something other than a plain file is in its place";
        return false;
    }
    return storageWriteReplacing(path, text, why);
}

bool replayUpdateLocked(const std::string& path, const std::function<bool(std::string*)>& update,
                        std::string* why) {
    // A lock file of its own: the replay itself is replaced by a rename,
    // and a lock held on a file that is renamed over locks nothing.
    const std::string lockPath = path + ".lock";
#ifdef _WIN32
    HANDLE lock = CreateFileA(lockPath.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (lock == INVALID_HANDLE_VALUE) {
        *why = "its lock file cannot be made";
        return false;
    }
    OVERLAPPED whole{};
    if (!LockFileEx(lock, LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &whole)) {
        CloseHandle(lock);
        *why = "it cannot be locked";
        return false;
    }
    const bool done = update(why);
    UnlockFileEx(lock, 0, 1, 0, &whole);
    CloseHandle(lock);
    return done;
#else
    struct stat status {};
    if (lstat(lockPath.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        *why = "something other than a plain file is in the place of its lock";
        return false;
    }
    const int lock = open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (lock < 0) {
        *why = std::strerror(errno);
        return false;
    }
    if (flock(lock, LOCK_EX) != 0) {
        *why = std::strerror(errno);
        close(lock);
        return false;
    }
    const bool done = update(why);
    flock(lock, LOCK_UN);
    close(lock);
    return done;
#endif
}
