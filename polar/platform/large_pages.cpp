#include "platform/large_pages.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

void adviseLargePages(void* memory, size_t bytes) {
#if defined(MADV_HUGEPAGE)
    madvise(memory, bytes, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)bytes;
#endif
}
