#pragma once

#include <cstddef>

// The size and alignment of a large page.
constexpr size_t kLargePageBytes = size_t{2} << 20;

// A block of memory aligned to a large page, or null. Released with
// freeLargePageBlock.
void* allocateLargePageBlock(size_t bytes);
void freeLargePageBlock(void* memory);

// Asks the system to back a block of memory (aligned to 2 MB) with large
// pages. Only a hint: where the system has none, nothing changes.
void adviseLargePages(void* memory, size_t bytes);
