/*
 * Works on strings alone; the caller tests the exe's folder first and makes the chosen one
 * afterwards.
 */
#include "windows/write_folder.h"

std::string chooseWriteFolder(const std::string& exeFolder, bool exeFolderWritable,
                              const std::string& appDataFolder, const char* game) {
    if (exeFolderWritable || appDataFolder.empty()) {
        return exeFolder;
    }
    // The early return above keeps back() from an empty string.
    const char last = appDataFolder.back();
    const bool separated = last == '\\' || last == '/';
    return appDataFolder + (separated ? "" : "\\") + game;
}
