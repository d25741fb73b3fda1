/*
 * Keeps one folder and one hook for the whole program; paths follow the folder set at the time of
 * the call.
 */
#include "records/storage.h"

namespace {
std::string folder = ".";
void (*writeHook)() = nullptr;
}  // namespace

void storageSetFolder(const std::string& newFolder) {
    // Never left empty, which the folder.back() call in storagePath relies on.
    folder = newFolder.empty() ? "." : newFolder;
}

const std::string& storageFolder() {
    return folder;
}

std::string storagePath(const char* fileName) {
    if (folder == ".") {
        return fileName;
    }
    if (folder.back() == '/') {
        return folder + fileName;
    }
    return folder + "/" + fileName;
}

void storageSetWriteHook(void (*hook)()) {
    writeHook = hook;
}

void storageWritten() {
    if (writeHook != nullptr) {
        writeHook();
    }
}
