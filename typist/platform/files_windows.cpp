// FileBytes on Windows: the file is read whole (its C library maps nothing),
// and whether a folder takes files is asked by making one there, since a
// folder's read-only flag says nothing on Windows.
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#include <windows/text.h>
#include <windows/write_folder.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {
constexpr int kWriteAccess = 2;  // _access's mode for writing
}  // namespace

FileBytes::FileBytes(const std::string& path) {
    struct _stat64 status {};
    if (_stat64(path.c_str(), &status) != 0) {
        outcome = errno == ENOENT ? FileOutcome::kMissing : FileOutcome::kFailed;
        error = std::strerror(errno);
        return;
    }
    if ((status.st_mode & _S_IFMT) != _S_IFREG) {
        error = "not a plain file";
        return;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return;
    }
    outcome = FileOutcome::kRead;
    writable = _access(path.c_str(), kWriteAccess) == 0;
    if (!writable) {
        writeError = std::strerror(errno);
    }
    copy_.resize(static_cast<size_t>(status.st_size));
    const size_t got = copy_.empty() ? 0 : std::fread(&copy_[0], 1, copy_.size(), file);
    copy_.resize(got);
    std::fclose(file);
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
