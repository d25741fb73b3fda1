/*
 * Reopens standard output and error on the parent's console, but just the stream whose handle
 * leads nowhere.
 */
#include <windows.h>

#include <cstdio>

#include "windows/console.h"

namespace {
bool leadsSomewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}
}  // namespace

void attachParentConsole() {
    const bool output = leadsSomewhere(STD_OUTPUT_HANDLE);
    const bool error = leadsSomewhere(STD_ERROR_HANDLE);
    // AttachConsole fails when the parent has no console; the streams then stay as they were.
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!output && std::freopen("CONOUT$", "w", stdout) != nullptr) {
        std::setvbuf(stdout, nullptr, _IONBF, 0);
    }
    if (!error) {
        std::freopen("CONOUT$", "w", stderr);
    }
}
