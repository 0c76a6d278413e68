#pragma once

#include <malloc.h>

namespace fm {

// Left to itself, the allocator soon keeps freed pictures as holes in its heaps, one heap a thread.
// Call this before any thread starts.
inline void returnLargeBlocksAtOnce() { mallopt(M_MMAP_THRESHOLD, 1 << 20); }

}  // namespace fm
