#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
constexpr mode_t kNewFileMode = 0666;  // less the umask, as any new file
constexpr mode_t kPermissionBits = 07777;
// Links followed before the chain counts as a loop, as the system counts them.
constexpr int kMaxLinkHops = 16;
constexpr size_t kReadChunk = size_t{64} * 1024;

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file at target, opened with flags (made when missing) and locked: the
// lock that every append and rewrite of the file takes. A rewrite puts a new
// file in the place, so a game that waited for the lock on the old one opens
// the place again. Something other than a plain file is refused before it is
// opened, and the open never waits (O_NONBLOCK) should one be put there in
// between.
int OpenLocked(const std::string& target, int flags, bool* made, std::string* error) {
    for (;;) {
        struct stat before {};
        const bool existed = lstat(target.c_str(), &before) == 0;
        if (existed && !S_ISREG(before.st_mode)) {
            *error = kFileNotPlain;
            return -1;
        }
        const int fd = open(target.c_str(), flags | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW,
                            kNewFileMode);
        if (fd < 0) {
            *error = errno == ELOOP ? kFileNotPlain : std::strerror(errno);
            return -1;
        }
        flock(fd, LOCK_EX);
        struct stat held {};
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode)) {
            close(fd);
            *error = kFileNotPlain;
            return -1;
        }
        struct stat now {};
        if (stat(target.c_str(), &now) == 0 && now.st_dev == held.st_dev &&
            now.st_ino == held.st_ino) {
            *made = !existed;
            return fd;
        }
        close(fd);
    }
}

bool ReadWhole(int fd, std::string* text) {
    std::vector<char> chunk(kReadChunk);
    off_t at = 0;
    for (;;) {
        const ssize_t got = pread(fd, chunk.data(), chunk.size(), at);
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            return true;
        }
        text->append(chunk.data(), static_cast<size_t>(got));
        at += got;
    }
}

bool WriteWhole(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0) {
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

// Writes text beside target and renames it over, keeping the old file's
// permissions (mode: 0 for a file that was not there). Called under the lock,
// so the file beside is this game's alone; one left by a write cut short goes.
bool PutInPlace(const std::string& target, const std::string& text, mode_t mode,
                std::string* error) {
    const std::string fresh = target + ".new";
    unlink(fresh.c_str());
    const int fd =
        open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kNewFileMode);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (mode != 0) {
        fchmod(fd, mode & kPermissionBits);
    }
    const bool written = WriteWhole(fd, text);
    const bool closed = close(fd) == 0;
    if (written && closed && File_Replace(fresh, target)) {
        return true;
    }
    *error = "the write failed";
    unlink(fresh.c_str());
    return false;
}
}  // namespace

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

bool File_WriteTarget(const std::string& path, std::string* target, std::string* error) {
    std::string place = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat status {};
        if (lstat(place.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            *target = place;
            return true;
        }
        if (status.st_uid != geteuid()) {
            *error = kFileLinkNotOwn;
            return false;
        }
        std::vector<char> leads(static_cast<size_t>(status.st_size > 0 ? status.st_size : 0) + 1);
        const ssize_t length = readlink(place.c_str(), leads.data(), leads.size());
        if (length < 0 || static_cast<size_t>(length) >= leads.size()) {
            *error = length < 0 ? std::strerror(errno) : "the link changed while it was read";
            return false;
        }
        const std::string next(leads.data(), static_cast<size_t>(length));
        if (next[0] == '/') {
            place = next;
        } else {
            place = FolderOfPath(place);
            place += "/";
            place += next;
        }
    }
    *error = std::strerror(ELOOP);
    return false;
}

bool File_AppendLocked(const std::string& path,
                       const std::function<std::string(long long size, char last)>& textFor,
                       std::string* error) {
    std::string target;
    if (!File_WriteTarget(path, &target, error)) {
        return false;
    }
    bool made = false;
    const int fd = OpenLocked(target, O_RDWR | O_APPEND, &made, error);
    if (fd < 0) {
        return false;
    }
    // The look at the file's end and the write are one step under the lock.
    // Where the file system has no locks, the write is still one.
    struct stat status {};
    fstat(fd, &status);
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

bool File_UpdateLocked(
    const std::string& path,
    const std::function<bool(const std::string& current, std::string* text)>& merge,
    std::string* error) {
    std::string target;
    if (!File_WriteTarget(path, &target, error)) {
        return false;
    }
    bool made = false;
    const int fd = OpenLocked(target, O_RDWR, &made, error);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    fstat(fd, &status);
    std::string current;
    std::string text;
    bool updated = false;
    if (!ReadWhole(fd, &current)) {
        *error = std::strerror(errno);
    } else if (merge(current, &text)) {
        updated = PutInPlace(target, text, made ? 0 : status.st_mode, error);
    }
    if (!updated && made && current.empty()) {
        // Made only to hold the lock: a write that did not happen leaves no
        // empty file behind.
        unlink(target.c_str());
    }
    // The lock goes with the descriptor, after the new file is in the place.
    close(fd);
    return updated;
}
