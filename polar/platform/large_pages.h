#pragma once

#include <cstddef>

// Asks the system to back a block of memory (aligned to 2 MB) with large
// pages. Only a hint: where the system has none, nothing changes.
void adviseLargePages(void* memory, size_t bytes);
