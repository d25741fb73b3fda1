#include "platform/write_folder.h"

namespace {
std::string writeFolder;  // empty: the working directory
}  // namespace

void setWriteFolder(const std::string& folder) {
    writeFolder = folder == "." ? "" : folder;
}

std::string writePath(const char* fileName) {
    if (writeFolder.empty()) {
        return fileName;
    }
    const char last = writeFolder.back();
    const bool separated = last == '/' || last == '\\';
    return writeFolder + (separated ? "" : "/") + fileName;
}
