#pragma once
// The program's heap, whichever allocator serves it: what it holds, and giving back what is
// free.
#include <cstddef>

namespace engine {

// Bytes of the heap in use by the program now.
size_t heapBytesInUse();
// Hands the heap's freed memory back to the system.
void releaseFreedHeap();

}  // namespace engine
