#include "records/storage.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/files.h"

namespace {
std::string folder = ".";
void (*writeHook)() = nullptr;
}  // namespace

void storageSetFolder(const std::string& newFolder) {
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

bool storageWriteReplacing(const std::string& path, const std::string& text, std::string* why) {
    const std::string beside = path + ".new";
    std::FILE* file = std::fopen(beside.c_str(), "wb");
    if (file == nullptr) {
        *why = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        *why = "the write failed";
        std::remove(beside.c_str());
        return false;
    }
    if (!fileReplace(beside, path, why)) {
        std::remove(beside.c_str());
        return false;
    }
    storageWritten();
    return true;
}
