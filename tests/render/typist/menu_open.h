// The menu screen opened as the game opens it, from the data folder it loads
// its font and title from; the tests' working directory is kept.
#pragma once

#include <unistd.h>

#include <string>

#include "screens/menu.h"

// False when the folder or the working directory could not be entered.
inline bool OpenMenuIn(const std::string& dataFolder) {
    char here[4096];
    if (getcwd(here, sizeof(here)) == nullptr || chdir(dataFolder.c_str()) != 0) {
        return false;
    }
    Menu_Open();
    const bool back = chdir(here) == 0;
    Menu_ResetScreen();
    return back;
}
