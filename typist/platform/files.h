// The file calls of the records that differ between systems: a file's whole
// contents for reading, whether it and its folder take writes (what the
// results file needs to know before a game is recorded), and replacing a
// file in one step (the remembered pace).
// Mapped into memory where the system can, since a long history is read
// before the menu shows and copying it cost more than parsing it.
#pragma once

#include <cstddef>
#include <string>

enum class FileOutcome { kRead, kMissing, kFailed };

class FileBytes {
public:
    explicit FileBytes(const std::string& path);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    FileOutcome outcome = FileOutcome::kFailed;
    std::string error;       // kFailed: why, in the system's words or "not a plain file"
    bool writable = false;   // kRead: the file can be written to
    std::string writeError;  // kRead and not writable: why
    const char* data = nullptr;
    size_t size = 0;

private:
    void* mapped_ = nullptr;  // the mapping to undo, if any
    std::string copy_;        // the bytes, when they were read instead
};

// Whether a new file can be made in the folder; why not in `error`.
bool File_FolderTakesFiles(const std::string& folder, std::string* error);

// Puts `fresh` in the place of `path` in one step, replacing the file there
// (Windows' rename refuses to replace one).
bool File_Replace(const std::string& fresh, const std::string& path);
