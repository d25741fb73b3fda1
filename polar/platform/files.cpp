/*
 * Each call here makes one POSIX system call and, only when that fails, writes errno's text to
 * why, which keeps its old value on success.
 */
#include "platform/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

bool fileWritable(const std::string& path, std::string* why) {
    if (access(path.c_str(), W_OK) == 0) {
        return true;
    }
    *why = std::strerror(errno);
    return false;
}

bool folderTakesFiles(const std::string& folder, std::string* why) {
    // Making a file in a folder takes search permission besides write.
    if (access(folder.c_str(), W_OK | X_OK) == 0) {
        return true;
    }
    *why = std::strerror(errno);
    return false;
}

bool fileReplace(const std::string& fresh, const std::string& path, std::string* why) {
    if (std::rename(fresh.c_str(), path.c_str()) == 0) {
        return true;
    }
    *why = std::strerror(errno);
    return false;
}
