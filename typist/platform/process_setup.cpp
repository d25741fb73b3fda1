#include "platform/process_setup.h"

#include <cstdio>

std::string Process_SetUp() {
    // Whoever watches the console (or a pipe) sees each line as it happens.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    return "";
}
