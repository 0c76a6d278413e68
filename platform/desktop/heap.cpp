#include "platform/desktop/heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdlib>
#include <memory_resource>
#include <new>

namespace fm {
namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kLargeBlock = kHugePage / 2;

// Touching a screenful of fresh 4 KB pages can take longer than decoding the picture that fills
// them.
class HugePages : public std::pmr::memory_resource {
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (bytes < kLargeBlock) return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    // The rest becomes a huge page too if it nearly fills one.
    const std::size_t advised = (bytes + kHugePage / 4) / kHugePage * kHugePage;
    void* block = std::aligned_alloc(kHugePage, (bytes / kHugePage + 1) * kHugePage);
    if (!block) throw std::bad_alloc();
    madvise(block, advised, MADV_HUGEPAGE);
    return block;
  }

  void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
    if (bytes < kLargeBlock) {
      std::pmr::new_delete_resource()->deallocate(block, bytes, alignment);
    } else {
      std::free(block);
    }
  }

  bool do_is_equal(const memory_resource& other) const noexcept override { return this == &other; }
};

}  // namespace

void tuneHeapForPictures() {
  // Left to itself, the allocator soon keeps freed pictures as holes in its heaps, one a thread.
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
  // The painting workers' pieces of work are short, and a heap of each one's own would keep what
  // each has freed.
  mallopt(M_ARENA_MAX, 2);
  static HugePages hugePages;
  std::pmr::set_default_resource(&hugePages);
}

}  // namespace fm
