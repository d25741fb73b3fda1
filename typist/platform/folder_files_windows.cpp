// The folder's files on Windows, where no named pipe sits in a folder of
// files: the standard library's listing and reads will do.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/folder_files.h"

const char* FolderFiles_WordListsFolder() {
    return "dict";
}

std::vector<FolderFile> FolderFiles_List(const std::string& folder) {
    std::vector<FolderFile> files;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return files;
    }
    uint64_t id = 0;
    for (const auto& entry : entries) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name[0] == '.' || !entry.is_regular_file(error) || error) {
            continue;
        }
        FolderFile file;
        file.name = name;
        file.path = folder;
        file.path += "/";
        file.path += name;
        // The system has no inode to tell two names of one file apart.
        file.inode = ++id;
        files.push_back(file);
    }
    return files;
}

bool FolderFiles_ReadStart(const std::string& path, size_t most, std::string* bytes,
                           long long* size) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || error) {
        return false;
    }
    *size = static_cast<long long>(std::filesystem::file_size(path, error));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes->assign(most, '\0');
    in.read(&(*bytes)[0], static_cast<std::streamsize>(most));
    bytes->resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
}
