// What the process needs of its platform first thing in main.
#pragma once

#include <string>

// Standard output goes out a line at a time, to a console or a pipe alike.
// On Windows, where typist is linked as a windowed program, standard output
// and error that lead nowhere are pointed at the console it was started
// from. Returns the folder the game's files are written into: on Windows
// the exe's folder, or %APPDATA%\typist\ when that cannot be written;
// elsewhere empty, for the working directory.
std::string Process_SetUp();
