// The console log: every raylib message reaches standard output with a
// timestamp and a level label once LogCustom is installed.
#pragma once
#include <cstdarg>

// raylib's trace-log callback. Levels 2 to 5 carry a nine-character label
// ("[DEBUG]: ", "[INFO] : ", "[WARN] : ", "[ERROR]: "); other levels none.
void LogCustom(int msgType, const char* text, va_list args) __attribute__((format(printf, 2, 0)));
