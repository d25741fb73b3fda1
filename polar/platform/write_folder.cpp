/*
 * Holds one folder for the whole process and builds file paths from it, so it must be set before
 * paths are asked for.
 */
#include "platform/write_folder.h"

namespace {
std::string folder;  // empty: the working directory
}  // namespace

void setWriteFolder(const std::string& newFolder) {
    folder = newFolder == "." ? "" : newFolder;
}

std::string writePath(const char* fileName) {
    if (folder.empty()) {
        return fileName;
    }
    // "logs" gives "logs/a.txt"; "logs/" gets no second separator.
    const char last = folder.back();
    const bool separated = last == '/' || last == '\\';
    return folder + (separated ? "" : "/") + fileName;
}

std::string writeFolder() {
    return folder.empty() ? "." : folder;
}
