#pragma once

#include <string>

// Where polar keeps what it writes between runs (the results and the
// settings): one folder, the working directory unless a build sets another.
// Every path of a file the game writes comes from storagePath, and every
// completed write ends with storageWritten, so a platform whose folder is
// backed by something slower than a disk (a browser's storage) can sync it,
// and one that keeps its files elsewhere (beside the program, or in a user
// folder) only sets the folder. The game log keeps its own path.

// The folder the files live in; "." (the working directory) by default.
void storageSetFolder(const std::string& folder);
const std::string& storageFolder();
// The folder joined with a file name; the name alone in the working
// directory, so log lines name the file as a player sees it.
std::string storagePath(const char* fileName);
// Called after each completed write; nothing by default.
void storageSetWriteHook(void (*hook)());
void storageWritten();
