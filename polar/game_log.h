#pragma once

// The game's only report channel: one line a call to "GameLog.txt" in the
// working directory. Status 0 writes a "Log:  " line; any other status writes
// a "FATAL:  " line, and a status above 0 then ends the process with it.
void writeLog(const char* message, int status);
