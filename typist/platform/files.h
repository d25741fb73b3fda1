// The file calls of the records that differ between systems: a file's whole
// contents for reading, whether it and its folder take writes (what the
// results file needs to know before a game is recorded), and replacing a
// file in one step (the remembered choices and statistics).
// Mapped into memory where the system can, since a long history is read
// before the menu shows and copying it cost more than parsing it.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

enum class FileOutcome { kRead, kMissing, kFailed };

// FileBytes' error when something other than a plain file is in the place.
constexpr const char* kFileNotPlain = "not a plain file";

class FileBytes {
public:
    explicit FileBytes(const std::string& path);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    FileOutcome outcome = FileOutcome::kFailed;
    std::string error;       // kFailed: why, in the system's words or kFileNotPlain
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

// Whether something other than a plain file (a folder, a named pipe) is in
// the place of `path`: such a thing is not the game's to replace.
bool File_IsOther(const std::string& path);

// Why a write was refused when the place holds a link that is not the
// player's: another user's link in the folder could point the game at a file
// it must not touch.
constexpr const char* kFileLinkNotOwn = "a link that is not the player's";

// The file a write at `path` lands in: `path` itself, or, when it is a link
// the player made (one of their own, as a player may keep the file elsewhere),
// the file the link leads to, so that the link stays a link. False, with why,
// when the link is not the player's or leads nowhere a file can be.
bool File_WriteTarget(const std::string& path, std::string* target, std::string* error);

// Writes `text` beside `path` (as "<path>.new") and puts it in the file's
// place, so that a write cut short never leaves a half file; on failure the
// file is as it was and nothing is left beside it. Takes File_UpdateLocked's
// lock; something other than a plain file in the place is refused.
inline bool File_WriteReplacing(const std::string& path, const std::string& text);

// Adds text to the end of `path` (made when missing) in one write, under a
// lock on the file where the system has one: two games ending at once must
// not both see an empty file and both write its header. `textFor` is told the
// file's size and its last byte ('\n' when empty) and returns the text.
// Anything but a plain file in the place is refused ("not a plain file").
bool File_AppendLocked(const std::string& path,
                       const std::function<std::string(long long size, char last)>& textFor,
                       std::string* error);

// Rewrites `path` from what it holds at the moment of writing: under the lock
// File_AppendLocked takes, the file's bytes are read again (empty when it is
// missing) and handed to `merge`, which puts the new whole text in `text`;
// that is written beside and renamed over the file before the lock is let go,
// so two games rewriting one file each keep the other's changes. `merge`
// returns false to leave the file as it is (File_UpdateLocked then returns
// false and leaves `error` to the caller's merge). A player's own link is
// written through to its file; anything but a plain file is refused without
// being opened for reading or waited on.
bool File_UpdateLocked(
    const std::string& path,
    const std::function<bool(const std::string& current, std::string* text)>& merge,
    std::string* error);

// The whole text, whatever the file held: a rewrite that merges nothing.
inline bool File_WriteReplacing(const std::string& path, const std::string& text) {
    std::string why;
    return File_UpdateLocked(
        path,
        [&text](const std::string&, std::string* fresh) {
            *fresh = text;
            return true;
        },
        &why);
}
