// Windows: a file's write access is its read-only flag; a folder's flag says
// nothing, so a folder is asked by making a file there; a file is replaced by
// a move that may replace. The locked writes hold a named mutex made from
// the file's full path: a lock on the file itself would stop the move that
// replaces it.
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
#include <cwctype>

#include "platform/files.h"

namespace {
constexpr int kWriteAccess = 2;  // _waccess's mode for writing
constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;
constexpr size_t kReadChunk = 65536;

// Held for the life of the object; every game names the same file the same.
class PathLock {
public:
    // Builds the mutex's name from the path, then blocks until this thread owns it. The path is
    // made absolute first, so a relative and a full spelling of one file give one name.
    explicit PathLock(const std::string& path) {
        const std::wstring wide = wideFromUtf8(path);
        wchar_t full[MAX_PATH * 4];
        const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH * 4, full, nullptr);
        // GetFullPathNameW returns 0 when it fails and the size it needs when the buffer is too
        // small, so only a length between the two is a path; otherwise the path as given is
        // hashed.
        std::wstring name = length > 0 && length < MAX_PATH * 4 ? std::wstring(full, length) : wide;
        uint64_t hash = kFnvOffset;
        for (wchar_t c : name) {
            // Windows' names do not care for case or the slash's way.
            const wchar_t folded = c == L'/' ? L'\\' : static_cast<wchar_t>(std::towlower(c));
            // Unsigned arithmetic wraps modulo 2^64. Two paths that happened to share a hash would
            // only wait for each other.
            hash = (hash ^ static_cast<uint64_t>(folded)) * kFnvPrime;
        }
        wchar_t mutexName[64];
        // A mutex name may hold no backslash after its "Local\" prefix, so the path goes in as a
        // hash. The prefix's 17 characters, 16 hex digits and the terminator make 34 of the 64.
        swprintf(mutexName, 64, L"Local\\polar-file-%016llx",
                 static_cast<unsigned long long>(hash));
        mutex_ = CreateMutexW(nullptr, FALSE, mutexName);
        if (mutex_ != nullptr) {
            const DWORD waited = WaitForSingleObject(mutex_, INFINITE);
            // A game that died holding it left the file as it was.
            held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        }
    }
    ~PathLock() {
        // Windows lets only the owning thread release a mutex, so the lock must end on the thread
        // that made it.
        if (held_) {
            ReleaseMutex(mutex_);
        }
        if (mutex_ != nullptr) {
            CloseHandle(mutex_);
        }
    }
    // A copy would release and close the same handle a second time.
    PathLock(const PathLock&) = delete;
    PathLock& operator=(const PathLock&) = delete;

private:
    HANDLE mutex_ = nullptr;
    bool held_ = false;
};

bool readAll(std::FILE* file, std::string* text) {
    char chunk[kReadChunk];
    size_t got = 0;
    // fread gives 0 both at the end and on an error; ferror tells them apart afterwards.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text->append(chunk, got);
    }
    return std::ferror(file) == 0;
}
}  // namespace

FileKind fileKind(const std::string& path, std::string* why) {
    struct _stat64 status {};
    if (_wstat64(wideFromUtf8(path).c_str(), &status) != 0) {
        *why = std::strerror(errno);
        return errno == ENOENT ? FileKind::kMissing : FileKind::kFailed;
    }
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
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
    std::FILE* file = _wfopen(wideFromUtf8(path).c_str(), L"rb");
    // The file can vanish between fileKind's look and this open, so a missing file is told apart
    // here too.
    if (file == nullptr) {
        *why = std::strerror(errno);
        return errno == ENOENT ? FileKind::kMissing : FileKind::kFailed;
    }
    const bool read = readAll(file, text);
    std::fclose(file);
    if (!read) {
        *why = "the read failed";
        return FileKind::kFailed;
    }
    return FileKind::kPlain;
}

// A missing file also answers false, so fileUpdateLocked asks only about a file it has just read.
bool fileWritable(const std::string& path, std::string* why) {
    if (_waccess(wideFromUtf8(path).c_str(), kWriteAccess) == 0) {
        return true;
    }
    *why = std::strerror(errno);
    return false;
}

bool folderTakesFiles(const std::string& folder, std::string* why) {
    if (folderTakesNewFile(folder)) {
        return true;
    }
    *why = std::strerror(EACCES);
    return false;
}

bool fileReplace(const std::string& fresh, const std::string& path, std::string* why) {
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so fresh must lie on path's
    // volume. The write-through flag holds the return until the move is on disk.
    if (MoveFileExW(wideFromUtf8(fresh).c_str(), wideFromUtf8(path).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return true;
    }
    *why = "the file could not be replaced (Windows error " + std::to_string(GetLastError()) + ")";
    return false;
}

bool fileAppendLocked(const std::string& path,
                      const std::function<std::string(long long size, char last)>& textFor,
                      std::string* why) {
    // Held until the return, so the size and last byte given to textFor still describe the file's
    // end when the text is written, as far as other holders of this lock go.
    const PathLock lock(path);
    std::string ignored;
    // Missing and failed go on to the open, which creates the file or gives the reason.
    if (fileKind(path, &ignored) == FileKind::kOther) {
        *why = kFileNotPlain;
        return false;
    }
    // Append mode moves to the end before the write, so the seek below cannot misplace the text.
    // Binary mode keeps newlines as textFor made them.
    const int fd = _wopen(wideFromUtf8(path).c_str(), _O_RDWR | _O_APPEND | _O_CREAT | _O_BINARY,
                          _S_IREAD | _S_IWRITE);
    if (fd < 0) {
        *why = std::strerror(errno);
        return false;
    }
    struct _stat64 status {};
    if (_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) {
        _close(fd);
        *why = kFileNotPlain;
        return false;
    }
    char last = '\n';
    // For a file of 10 bytes this reads the byte at offset 9. An empty file, or a byte that cannot
    // be read, is reported as ending in a newline.
    if (status.st_size > 0 &&
        (_lseeki64(fd, status.st_size - 1, SEEK_SET) < 0 || _read(fd, &last, 1) != 1)) {
        last = '\n';
    }
    const std::string text = textFor(static_cast<long long>(status.st_size), last);
    const bool written = _write(fd, text.data(), static_cast<unsigned>(text.size())) ==
                         static_cast<int>(text.size());
    const bool closed = _close(fd) == 0;
    if (!written || !closed) {
        *why = "the write failed";
        return false;
    }
    return true;
}

bool fileUpdateLocked(const std::string& path,
                      const std::function<std::string(const std::string& current)>& merge,
                      std::string* why) {
    // Covers the read, the merge and the move, so no other holder's update falls between them and
    // is lost.
    const PathLock lock(path);
    std::string current;
    const FileKind kind = fileRead(path, &current, why);
    // A missing file passes: merge then gets an empty string and the move creates the file.
    if (kind == FileKind::kOther || kind == FileKind::kFailed) {
        return false;
    }
    if (kind == FileKind::kPlain && !fileWritable(path, why)) {
        return false;  // the player's read-only flag is kept
    }
    const std::string text = merge(current);
    // Beside the file, hence on its volume for the move. The name is fixed, and the lock keeps two
    // updates from writing it at once.
    const std::string fresh = path + ".new";
    const std::wstring wideFresh = wideFromUtf8(fresh);
    std::FILE* file = _wfopen(wideFresh.c_str(), L"wb");
    if (file == nullptr) {
        *why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // Closing flushes the buffered text, so a full disk may show only here; the old file is still
    // untouched.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        *why = "the write failed";
        _wremove(wideFresh.c_str());
        return false;
    }
    if (!fileReplace(fresh, path, why)) {
        _wremove(wideFresh.c_str());
        return false;
    }
    return true;
}
