// The files of a folder, for the word lists the system has installed: which
// names lead to plain files (a link is followed; one leading nowhere, a
// folder or a named pipe is not a plain file), and the first bytes of one,
// read without ever waiting on a pipe put in the file's place.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FolderFile {
    std::string name;  // in the folder
    std::string path;  // folder/name
    // Two names leading to one file (a link beside its file) have one id.
    uint64_t device = 0;
    uint64_t inode = 0;
};

// The folder's plain files, in no particular order; none when the folder
// cannot be read. Names starting with '.' are left out.
std::vector<FolderFile> FolderFiles_List(const std::string& folder);

// Up to `most` bytes from the start of the file at path into *bytes, and
// the whole file's size into *size; false when it is not a plain file or
// cannot be read.
bool FolderFiles_ReadStart(const std::string& path, size_t most, std::string* bytes,
                           long long* size);

// Where the system keeps its word lists: /usr/share/dict, where Debian's
// word-list packages put theirs. Windows has none of its own: there it is
// the "dict" folder beside the game, where a player may put lists.
const char* FolderFiles_WordListsFolder();
