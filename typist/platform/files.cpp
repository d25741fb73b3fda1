#include "platform/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

FileBytes::FileBytes(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        outcome = errno == ENOENT ? FileOutcome::kMissing : FileOutcome::kFailed;
        error = std::strerror(errno);
        return;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        error = "not a plain file";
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
