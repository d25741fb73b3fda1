// The file calls of the records that differ between systems: what is in a
// file's place (looked at without opening it), whether a file or a folder
// takes writes, putting a freshly written file in the place of another in one
// step (Windows' rename refuses to replace a file, and a folder's read-only
// flag there says nothing about new files), and the two writes that two games
// at once must not spoil: an append and a whole-file update, each under a
// lock on the file.
#pragma once

#include <functional>
#include <string>

// Why a file is left alone: a folder, a named pipe or a device in its place.
constexpr const char* kFileNotPlain = "not a plain file";

enum class FileKind {
    kMissing,  // nothing there: a first run
    kPlain,    // a plain file (through a player's own link)
    kOther,    // something the game must not open or replace
    kFailed,   // the system refused to say; why in `why`
};

// What is at `path`, asked without opening it: a named pipe opened for
// reading holds the game until someone writes to it.
FileKind fileKind(const std::string& path, std::string* why);
// The whole file into `text`, opened without blocking and checked to be a
// plain file once open. kMissing leaves `text` empty.
FileKind fileRead(const std::string& path, std::string* text, std::string* why);

// Whether the existing file can be written to; why not in `why`.
bool fileWritable(const std::string& path, std::string* why);
// Whether a new file can be made in the folder; why not in `why`.
bool folderTakesFiles(const std::string& folder, std::string* why);
// Puts `fresh` in the place of `path`, replacing the file there; why not in
// `why`. On failure both files are as they were.
bool fileReplace(const std::string& fresh, const std::string& path, std::string* why);

// Adds text to the end of `path` (made when missing) in one write, under a
// lock on the file: two games ending at once must not both find an empty
// file and both write its header. `textFor` is told the file's size and its
// last byte ('\n' when empty) at the moment of writing and returns the text.
// Anything but a plain file is refused (kFileNotPlain) and left as it is.
bool fileAppendLocked(const std::string& path,
                      const std::function<std::string(long long size, char last)>& textFor,
                      std::string* why);

// Rewrites `path` whole: under a lock on the file, its bytes as they are now
// (empty when missing) go to `merge`, whose text is written beside the file
// and renamed over it. Another game's write waits for the lock and then
// reads this one's text, so neither is lost. A player's own link in the
// file's place is written through: its target is replaced, the link stays.
// Anything but a plain file, or a link that is not the player's, is refused
// and left as it is. On failure the file is as it was.
bool fileUpdateLocked(const std::string& path,
                      const std::function<std::string(const std::string& current)>& merge,
                      std::string* why);
