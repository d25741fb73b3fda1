#include <windows/console.h>
#include <windows/write_folder.h>

#include <cstdio>

#include "platform/process_setup.h"

std::string Process_SetUp() {
    attachParentConsole();
    // Windows' C library buffers a line-buffered stream whole: unbuffered is
    // the nearest to a line at a time.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return windowsWriteFolder("typist");
}
