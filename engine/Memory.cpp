#include "engine/Memory.hpp"

#if defined(KQ_JEMALLOC)
#include <jemalloc/jemalloc.h>

#include <cstdint>
#else
#include <malloc.h>
#endif

namespace engine {

#if defined(KQ_JEMALLOC)

size_t heapBytesInUse() {
    // The figures are those of the last epoch: move it on first.
    uint64_t epoch = 1;
    size_t size = sizeof epoch;
    mallctl("epoch", &epoch, &size, &epoch, size);
    size_t allocated = 0;
    size = sizeof allocated;
    if (mallctl("stats.allocated", &allocated, &size, nullptr, 0) != 0) return 0;
    return allocated;
}

void releaseFreedHeap() {
    // Every arena at once: the index that stands for all of them.
    static_assert(MALLCTL_ARENAS_ALL == 4096);
    mallctl("arena.4096.purge", nullptr, nullptr, nullptr, 0);
}

#else

size_t heapBytesInUse() { return mallinfo2().uordblks; }

void releaseFreedHeap() { malloc_trim(0); }

#endif

}  // namespace engine
