// Where a game writes its files on Windows (polar's log, typist's results and
// pace): beside the exe, as a game unpacked from a zip keeps everything in
// its folder, when that folder takes a new file; otherwise (the folder was
// put under Program Files, or on a read-only share) in the player's own
// application-data folder, %APPDATA%\<game>\, made when missing.
#pragma once

#include <string>

// The rule, apart from the system: the exe's folder when it can be written,
// else the game's folder under the application-data folder. Without an
// application-data folder the exe's folder stays, and its writes fail the
// way an unwritable folder's do on Linux (the game says so and plays on).
std::string chooseWriteFolder(const std::string& exeFolder, bool exeFolderWritable,
                              const std::string& appDataFolder, const char* game);

#if defined(_WIN32)
// The rule applied to this process: the exe's folder is tried by making
// (and at once deleting) a file in it. Paths are UTF-8.
std::string windowsWriteFolder(const char* game);
// Whether a new file can be made in the folder (UTF-8): one is made and
// deleted at once.
bool folderTakesNewFile(const std::string& folder);
#endif
