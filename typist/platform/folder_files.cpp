/*
 * Lists the regular files of a folder and reads the opening bytes of one by its path, through
 * POSIX calls. The two steps share no state: a path may lead to something else by the time it is
 * read, so the read checks the type again on the descriptor it has open.
 */
#include "platform/folder_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

const char* FolderFiles_WordListsFolder() {
    return "/usr/share/dict";
}

std::vector<FolderFile> FolderFiles_List(const std::string& folder) {
    std::vector<FolderFile> files;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return files;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.') {
            continue;
        }
        FolderFile file;
        file.name = name;
        file.path = folder;
        file.path += "/";
        file.path += name;
        struct stat status {};
        // stat follows a link; one leading nowhere fails here.
        if (stat(file.path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        // A link has been followed by now, so these numbers belong to its target.
        file.device = static_cast<uint64_t>(status.st_dev);
        file.inode = static_cast<uint64_t>(status.st_ino);
        files.push_back(file);
    }
    closedir(dir);
    return files;
}

bool FolderFiles_ReadStart(const std::string& path, size_t most, std::string* bytes,
                           long long* size) {
    // Never waits: a pipe put in the place after the listing opens at once
    // and is then refused.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return false;
    }
    *size = static_cast<long long>(status.st_size);
    // Full length first, so read can write straight into the string; after a failed read the zero
    // padding is still there.
    bytes->assign(most, '\0');
    size_t got = 0;
    // One read may give fewer bytes than asked. With most 4096 and a 1000-byte file, got reaches
    // 1000, the next read returns 0 and bytes is cut to 1000.
    while (got < most) {
        const ssize_t n = read(fd, &(*bytes)[got], most - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            close(fd);
            return false;
        }
        if (n == 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    close(fd);
    bytes->resize(got);
    return true;
}
