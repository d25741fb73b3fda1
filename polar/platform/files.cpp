#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file
constexpr mode_t kPermissionBits = 07777;
// Links followed to reach the file; more is a loop.
constexpr int kMostLinks = 8;
// Times the file is opened again because another game replaced it while this
// one waited for its lock. Each replacement is another game's finished write,
// and the lock is not fair: a game can lose the race many times to busy
// ones, so only a file replaced without end gives up.
constexpr int kMostReopens = 100000;
constexpr size_t kReadChunk = 65536;
constexpr const char* kNotPlayersLink = "a link that is not the player's";

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path names, through the player's own links: a link owned by
// someone else (in a shared folder) is not followed.
bool followPlayersLinks(const std::string& path, std::string* target, std::string* why) {
    std::string at = path;
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat status {};
        if (lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            *target = at;
            return true;
        }
        if (status.st_uid != geteuid()) {
            *why = kNotPlayersLink;
            return false;
        }
        char link[PATH_MAX];
        const ssize_t length = readlink(at.c_str(), link, sizeof link - 1);
        if (length <= 0) {
            *why = std::strerror(errno);
            return false;
        }
        const std::string to(link, static_cast<size_t>(length));
        if (to[0] == '/') {
            at = to;
        } else {
            at = folderOf(at);
            at += '/';
            at += to;
        }
    }
    *why = std::strerror(ELOOP);
    return false;
}

// Opens the file (made when missing) and holds its lock, once the file open
// is still the one at `path`: another game may have renamed a new file over
// it while this one waited. The descriptor on success, -1 with why.
int openLocked(const std::string& path, struct stat* status, std::string* why) {
    for (int attempt = 0; attempt < kMostReopens; ++attempt) {
        // Looked at before it is opened: a folder or a device is not ours.
        std::string kindWhy;
        if (fileKind(path, &kindWhy) == FileKind::kOther) {
            *why = kindWhy;
            return -1;
        }
        // Without blocking: a named pipe in the place would hold the open.
        // A file the player made read-only is refused here, and stays.
        const int fd =
            open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, kNewFileMode);
        if (fd < 0) {
            *why = std::strerror(errno);
            return -1;
        }
        if (fstat(fd, status) != 0 || !S_ISREG(status->st_mode)) {
            close(fd);
            *why = kFileNotPlain;
            return -1;
        }
        // Where the file system has no locks, each write is still one.
        flock(fd, LOCK_EX);
        struct stat now {};
        if (stat(path.c_str(), &now) == 0 && now.st_dev == status->st_dev &&
            now.st_ino == status->st_ino) {
            fstat(fd, status);
            return fd;
        }
        close(fd);
    }
    *why = "the file kept being replaced";
    return -1;
}

// The file a path names through the player's links, open and locked.
int openPlayersFileLocked(const std::string& path, std::string* target, struct stat* status,
                          std::string* why) {
    if (!followPlayersLinks(path, target, why)) {
        return -1;
    }
    return openLocked(*target, status, why);
}

bool readWhole(int fd, std::string* text) {
    text->clear();
    char chunk[kReadChunk];
    off_t at = 0;
    for (;;) {
        const ssize_t got = pread(fd, chunk, sizeof chunk, at);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        text->append(chunk, static_cast<size_t>(got));
        at += got;
    }
}

bool writeWhole(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t put = write(fd, text.data() + done, text.size() - done);
        if (put <= 0) {
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// Writes text beside `path` with the file's permissions, then renames it
// over the file; nothing is left beside on failure.
bool replaceWith(const std::string& path, const std::string& text, mode_t mode, std::string* why) {
    const std::string fresh = path + ".new";
    // Whatever a cut-short write left beside goes first; O_EXCL then never
    // writes through something someone else put there.
    unlink(fresh.c_str());
    const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    fchmod(fd, mode);
    const bool written = writeWhole(fd, text);
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
        *why = "the write failed";
        unlink(fresh.c_str());
        return false;
    }
    if (!fileReplace(fresh, path, why)) {
        unlink(fresh.c_str());
        return false;
    }
    return true;
}
}  // namespace

FileKind fileKind(const std::string& path, std::string* why) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        *why = std::strerror(errno);
        return errno == ENOENT ? FileKind::kMissing : FileKind::kFailed;
    }
    if (!S_ISREG(status.st_mode)) {
        *why = kFileNotPlain;
        return FileKind::kOther;
    }
    return FileKind::kPlain;
}

FileKind fileRead(const std::string& path, std::string* text, std::string* why) {
    text->clear();
    const FileKind kind = fileKind(path, why);
    if (kind != FileKind::kPlain) {
        return kind;
    }
    // Checked again once open: the place may have changed since the look.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *why = std::strerror(errno);
        return errno == ENOENT ? FileKind::kMissing : FileKind::kFailed;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        *why = kFileNotPlain;
        return FileKind::kOther;
    }
    const bool read = readWhole(fd, text);
    close(fd);
    if (!read) {
        *why = "the read failed";
        return FileKind::kFailed;
    }
    return FileKind::kPlain;
}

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

bool fileAppendLocked(const std::string& path,
                      const std::function<std::string(long long size, char last)>& textFor,
                      std::string* why) {
    std::string target;
    struct stat status {};
    const int fd = openPlayersFileLocked(path, &target, &status, why);
    if (fd < 0) {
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
        *why = written ? "the write failed" : std::strerror(errno);
        return false;
    }
    return true;
}

bool fileUpdateLocked(const std::string& path,
                      const std::function<std::string(const std::string& current)>& merge,
                      std::string* why) {
    std::string target;
    struct stat status {};
    const int fd = openPlayersFileLocked(path, &target, &status, why);
    if (fd < 0) {
        return false;
    }
    std::string current;
    if (!readWhole(fd, &current)) {
        close(fd);
        *why = "the read failed";
        return false;
    }
    // The lock is held until the new file is in place: the next game's
    // update then reads this one's text.
    const bool replaced =
        replaceWith(target, merge(current), status.st_mode & kPermissionBits, why);
    close(fd);
    return replaced;
}
