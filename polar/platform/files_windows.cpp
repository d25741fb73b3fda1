// Windows: a file's write access is its read-only flag; a folder's flag says
// nothing, so a folder is asked by making a file there; a file is replaced by
// a move that may replace.
#include <io.h>
#include <windows.h>
#include <windows/text.h>
#include <windows/write_folder.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace {
constexpr int kWriteAccess = 2;  // _waccess's mode for writing
}  // namespace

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
    if (MoveFileExW(wideFromUtf8(fresh).c_str(), wideFromUtf8(path).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
        return true;
    }
    *why = "the file could not be replaced (Windows error " + std::to_string(GetLastError()) + ")";
    return false;
}
