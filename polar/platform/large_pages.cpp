/*
 * Gets, releases and advises memory in large-page alignment; a block must go back through the
 * release call here, whose allocator matches.
 */
#include "platform/large_pages.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(_WIN32)
#include <malloc.h>
#endif

void* allocateLargePageBlock(size_t bytes) {
#if defined(_WIN32)
    // Windows' C library has no aligned_alloc.
    return _aligned_malloc(bytes, kLargePageBytes);
#else
    // C11 wants bytes to be a multiple of the alignment.
    return std::aligned_alloc(kLargePageBytes, bytes);
#endif
}

void freeLargePageBlock(void* memory) {
#if defined(_WIN32)
    _aligned_free(memory);
#else
    std::free(memory);
#endif
}

void adviseLargePages(void* memory, size_t bytes) {
#if defined(MADV_HUGEPAGE)
    // The result is ignored, as this is a hint.
    madvise(memory, bytes, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}
