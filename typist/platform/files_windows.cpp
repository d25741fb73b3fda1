// FileBytes on Windows: the file is read whole (its C library maps nothing),
// and whether a folder takes files is asked by making one there, since a
// folder's read-only flag says nothing on Windows.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#include <windows/text.h>
#include <windows/write_folder.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {
constexpr int kWriteAccess = 2;  // _access's mode for writing
constexpr DWORD kFullPathSize = 4096;
constexpr uint64_t kFnvOffset = 1469598103934665603ULL;
constexpr uint64_t kFnvPrime = 1099511628211ULL;
constexpr int kHexDigits = 16;

// The lock every append and rewrite of one file takes: a mutex named after
// the file's full path. A file's own lock would not do here: a file held open
// cannot be renamed over, and a rewrite renames a new file over the old one.
// The system lets the mutex go should the game die holding it.
class PathLock {
public:
    explicit PathLock(const std::string& path) {
        std::wstring full(kFullPathSize, L'\0');
        const DWORD length =
            GetFullPathNameW(wideFromUtf8(path).c_str(), kFullPathSize, &full[0], nullptr);
        full.resize(length > 0 && length < kFullPathSize ? length : 0);
        if (full.empty()) {
            full = wideFromUtf8(path);
        }
        // Windows' file names ignore case; so does the lock's name.
        CharLowerW(&full[0]);
        uint64_t hash = kFnvOffset;
        for (wchar_t c : full) {
            hash = (hash ^ static_cast<uint64_t>(c)) * kFnvPrime;
        }
        std::wstring name = L"Local\\typist-file-";
        for (int digit = kHexDigits - 1; digit >= 0; --digit) {
            name += L"0123456789abcdef"[(hash >> (digit * 4)) & 0xF];
        }
        mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
        if (mutex_ != nullptr) {
            const DWORD waited = WaitForSingleObject(mutex_, INFINITE);
            held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~PathLock() {
        if (held_) {
            ReleaseMutex(mutex_);
        }
        if (mutex_ != nullptr) {
            CloseHandle(mutex_);
        }
    }
    PathLock(const PathLock&) = delete;
    PathLock& operator=(const PathLock&) = delete;

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

// Whether something is at path, and whether that is a plain file.
bool Exists(const std::wstring& wide, bool* plain) {
    struct _stat64 status {};
    if (_wstat64(wide.c_str(), &status) != 0) {
        return false;
    }
    *plain = (status.st_mode & _S_IFMT) == _S_IFREG;
    return true;
}
}  // namespace

// The outcome starts as kFailed from its member initializer, so the early returns below only fill
// in the error; a missing file alone gets an outcome of its own. On each of these returns data
// stays null and size 0.
FileBytes::FileBytes(const std::string& path) {
    const std::wstring wide = wideFromUtf8(path);
    struct _stat64 status {};
    if (_wstat64(wide.c_str(), &status) != 0) {
        outcome = errno == ENOENT ? FileOutcome::kMissing : FileOutcome::kFailed;
        error = std::strerror(errno);
        return;
    }
    // The type is checked before the open, so a folder or device in the file's place is turned
    // away without being opened.
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        error = kFileNotPlain;
        return;
    }
    std::FILE* file = _wfopen(wide.c_str(), L"rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return;
    }
    outcome = FileOutcome::kRead;
    // A file that can be read but not written still counts as kRead. The reason is taken from
    // errno at once, before a later library call can change it.
    writable = _waccess(wide.c_str(), kWriteAccess) == 0;
    if (!writable) {
        writeError = std::strerror(errno);
    }
    // The buffer takes its size from the earlier look at the file and is then cut to what fread
    // delivered, so a file that shrank in between leaves no zero bytes at the end. An empty file
    // skips the read.
    copy_.resize(static_cast<size_t>(status.st_size));
    const size_t got = copy_.empty() ? 0 : std::fread(&copy_[0], 1, copy_.size(), file);
    copy_.resize(got);
    std::fclose(file);
    // Set only after the last resize, which may move the bytes; from here on copy_ must not change
    // while data is in use.
    data = copy_.data();
    size = copy_.size();
}

FileBytes::~FileBytes() = default;

bool File_FolderTakesFiles(const std::string& folder, std::string* error) {
    if (folderTakesNewFile(folder)) {
        return true;
    }
    *error = "Permission denied";
    return false;
}

bool File_Replace(const std::string& fresh, const std::string& path) {
    return MoveFileExW(wideFromUtf8(fresh).c_str(), wideFromUtf8(path).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// A path that can't be looked up, such as a missing one, gives false: nothing is there to protect.
bool File_IsOther(const std::string& path) {
    struct _stat64 status {};
    return _wstat64(wideFromUtf8(path).c_str(), &status) == 0 &&
           (status.st_mode & _S_IFMT) != _S_IFREG;
}

bool File_WriteTarget(const std::string& path, std::string* target, std::string*) {
    // Links on Windows need a privilege players seldom have; the place is the file.
    *target = path;
    return true;
}

bool File_UpdateLocked(
    const std::string& path,
    const std::function<bool(const std::string& current, std::string* text)>& merge,
    std::string* error) {
    const PathLock lock(path);
    const std::wstring wide = wideFromUtf8(path);
    bool plain = false;
    std::string current;
    if (Exists(wide, &plain)) {
        if (!plain) {
            *error = kFileNotPlain;
            return false;
        }
        if (_waccess(wide.c_str(), kWriteAccess) != 0) {
            *error = std::strerror(errno);
            return false;
        }
        std::FILE* file = _wfopen(wide.c_str(), L"rb");
        if (file == nullptr) {
            *error = std::strerror(errno);
            return false;
        }
        char chunk[4096];
        size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            current.append(chunk, got);
        }
        std::fclose(file);
    }
    std::string text;
    if (!merge(current, &text)) {
        return false;
    }
    const std::string fresh = path + ".new";
    const std::wstring wideFresh = wideFromUtf8(fresh);
    std::FILE* file = _wfopen(wideFresh.c_str(), L"wb");
    if (file == nullptr) {
        *error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    const bool replaced = written && closed && File_Replace(fresh, path);
    if (!replaced) {
        _wremove(wideFresh.c_str());
        *error = "the write failed";
    }
    return replaced;
}

bool File_AppendLocked(const std::string& path,
                       const std::function<std::string(long long size, char last)>& textFor,
                       std::string* error) {
    const PathLock lock(path);
    const std::wstring wide = wideFromUtf8(path);
    bool plain = false;
    if (Exists(wide, &plain) && !plain) {
        *error = kFileNotPlain;
        return false;
    }
    const int fd =
        _wopen(wide.c_str(), _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        *error = std::strerror(errno);
        return false;
    }
    // The whole file is locked while its end is read and the text written,
    // so two games ending at once write one header.
    HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED whole{};
    const bool locked =
        handle != INVALID_HANDLE_VALUE &&
        LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) != 0;
    struct _stat64 status {};
    if (_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        *error = kFileNotPlain;
        return false;
    }
    char last = '\n';
    if (status.st_size > 0 &&
        (_lseeki64(fd, status.st_size - 1, SEEK_SET) < 0 || _read(fd, &last, 1) != 1)) {
        last = '\n';
    }
    const std::string text = textFor(static_cast<long long>(status.st_size), last);
    const bool written = _write(fd, text.data(), static_cast<unsigned>(text.size())) ==
                         static_cast<int>(text.size());
    if (locked) {
        UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
    }
    const bool closed = _close(fd) == 0;
    if (!written || !closed) {
        *error = "the write failed";
        return false;
    }
    return true;
}
