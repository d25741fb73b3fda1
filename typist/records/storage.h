// Where typist keeps what it writes between runs (the results file and the
// remembered pace): one folder, the working directory unless set otherwise.
// Every path of a file the game writes comes from Storage_Path, and every
// write ends with Storage_Flush, so a platform whose folder is backed by
// something slower than a disk (a browser's storage) can sync it there.
#pragma once
#include <string>

// The folder the files live in; "." (the working directory) by default.
void Storage_SetDirectory(const char* directory);
const std::string& Storage_Directory();
// The folder joined with a file name.
std::string Storage_Path(const char* fileName);
// After each write: makes what was written lasting. Nothing to do on a
// desktop, where the file system already holds it.
void Storage_Flush();
// What Storage_Flush does, for a platform whose folder needs syncing (a
// browser copies it to its own storage); null for nothing, the default.
void Storage_SetFlushHook(void (*hook)());
// Whether the last copy of the folder to lasting storage failed, as the
// platform reports it (a browser whose storage refused it); false where the
// file system already holds what was written.
bool Storage_WriteFailed();
// How to ask the platform; null for never, the default.
void Storage_SetFailureCheck(bool (*check)());
