// The file calls of the records that differ between systems: whether a file
// or a folder takes writes, and putting a freshly written file in the place of
// another in one step (Windows' rename refuses to replace a file, and a
// folder's read-only flag there says nothing about new files).
#pragma once

#include <string>

// Whether the existing file can be written to; why not in `why`.
bool fileWritable(const std::string& path, std::string* why);
// Whether a new file can be made in the folder; why not in `why`.
bool folderTakesFiles(const std::string& folder, std::string* why);
// Puts `fresh` in the place of `path`, replacing the file there; why not in
// `why`. On failure both files are as they were.
bool fileReplace(const std::string& fresh, const std::string& path, std::string* why);
