#include <windows.h>

#include <string>

#include "windows/text.h"
#include "windows/write_folder.h"

namespace {
// The folder of the running exe, without a trailing separator.
std::wstring exeFolder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, &path[0], static_cast<DWORD>(path.size()));
        if (length == 0) {
            return L".";
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? L"." : path.substr(0, slash);
}

// Whether a new file can be made in the folder: one is made and deleted as
// its handle closes. Asked of the file system itself, since a folder's
// read-only flag says nothing on Windows and its access lists are many.
bool takesNewFile(const std::wstring& folder) {
    const std::wstring probe =
        folder + L"\\.write-test-" + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

std::wstring environmentValue(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) {
        return L"";
    }
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, &value[0], size);
    value.resize(length < size ? length : 0);
    return value;
}
}  // namespace

std::string windowsWriteFolder(const char* game) {
    const std::wstring exe = exeFolder();
    const bool writable = takesNewFile(exe);
    const std::string folder = chooseWriteFolder(utf8FromWide(exe), writable,
                                                 utf8FromWide(environmentValue(L"APPDATA")), game);
    if (!writable) {
        // A folder that cannot be made shows up as the first write that fails.
        CreateDirectoryW(wideFromUtf8(folder).c_str(), nullptr);
    }
    return folder;
}

bool folderTakesNewFile(const std::string& folder) {
    return takesNewFile(wideFromUtf8(folder));
}
