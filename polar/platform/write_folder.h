// The folder polar writes its files into (the log, and through the shell the
// results and settings): the working directory,
// unless the platform's start-up sets another (on Windows, the exe's folder
// or the player's application-data folder; see process_setup.h).
#pragma once

#include <string>

void setWriteFolder(const std::string& folder);
// The folder; "." for the working directory.
std::string writeFolder();
// The file's path in the folder; the bare name in the working directory.
std::string writePath(const char* fileName);
