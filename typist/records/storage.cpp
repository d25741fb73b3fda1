/*
 * Keeps the storage folder and two optional platform callbacks in file-level variables, which the
 * path, flush and failure functions read on each call.
 */
#include "records/storage.h"

namespace {
std::string directory = ".";
void (*flushHook)() = nullptr;
bool (*failureCheck)() = nullptr;
}  // namespace

void Storage_SetDirectory(const char* newDirectory) {
    // Null and "" both become ".", so directory is never empty and Storage_Path may call back() on
    // it.
    directory = (newDirectory == nullptr || *newDirectory == '\0') ? "." : newDirectory;
}

const std::string& Storage_Directory() {
    return directory;
}

std::string Storage_Path(const char* fileName) {
    // In the working directory the name alone reads best in warnings.
    if (directory == ".") {
        return fileName;
    }
    if (directory.back() == '/') {
        return directory + fileName;
    }
    return directory + "/" + fileName;
}

void Storage_Flush() {
    if (flushHook != nullptr) {
        flushHook();
    }
}

void Storage_SetFlushHook(void (*hook)()) {
    flushHook = hook;
}

bool Storage_WriteFailed() {
    return failureCheck != nullptr && failureCheck();
}

void Storage_SetFailureCheck(bool (*check)()) {
    failureCheck = check;
}
