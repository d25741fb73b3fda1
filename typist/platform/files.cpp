#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

FileBytes::FileBytes(const std::string& path) {
    // Without blocking: a named pipe in the file's place would hold the game
    // before its menu until someone wrote to it.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        outcome = errno == ENOENT ? FileOutcome::kMissing : FileOutcome::kFailed;
        error = std::strerror(errno);
        return;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        error = kFileNotPlain;
        return;
    }
    outcome = FileOutcome::kRead;
    writable = access(path.c_str(), W_OK) == 0;
    if (!writable) {
        writeError = std::strerror(errno);
    }
    const auto bytes = static_cast<size_t>(status.st_size);
    if (bytes == 0) {
        close(fd);
        return;
    }
    void* map = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
    if (map != MAP_FAILED) {
        mapped_ = map;
        data = static_cast<const char*>(map);
        size = bytes;
    } else {
        copy_.resize(bytes);
        const ssize_t got = read(fd, &copy_[0], bytes);
        copy_.resize(got > 0 ? static_cast<size_t>(got) : 0);
        data = copy_.data();
        size = copy_.size();
    }
    close(fd);
}

FileBytes::~FileBytes() {
    if (mapped_ != nullptr) {
        munmap(mapped_, size);
    }
}

bool File_FolderTakesFiles(const std::string& folder, std::string* error) {
    if (access(folder.c_str(), W_OK | X_OK) == 0) {
        return true;
    }
    *error = std::strerror(errno);
    return false;
}

bool File_Replace(const std::string& fresh, const std::string& path) {
    return std::rename(fresh.c_str(), path.c_str()) == 0;
}

bool File_IsOther(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
}

bool File_WriteReplacing(const std::string& path, const std::string& text) {
    const std::string fresh = path + ".new";
    std::FILE* file = std::fopen(fresh.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    const bool replaced = written && closed && File_Replace(fresh, path);
    if (!replaced) {
        std::remove(fresh.c_str());
    }
    return replaced;
}

bool File_AppendLocked(const std::string& path,
                       const std::function<std::string(long long size, char last)>& textFor,
                       std::string* error) {
    constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file
    const int fd =
        open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, kNewFileMode);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    // The look at the file's end and the write are one step under the lock.
    // Where the file system has no locks, the write is still one.
    flock(fd, LOCK_EX);
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        *error = kFileNotPlain;
        return false;
    }
    char last = '\n';
    if (status.st_size > 0 && pread(fd, &last, 1, status.st_size - 1) != 1) {
        last = '\n';
    }
    const std::string text = textFor(static_cast<long long>(status.st_size), last);
    // One write of the whole text: appends land at the end whatever the
    // position, so earlier lines are never touched.
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        *error = "the write failed";
        return false;
    }
    return true;
}
