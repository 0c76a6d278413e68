#pragma once

#include <cstddef>
#include <span>

namespace fm {

// Makes the memory of a large picture quick to get, and gives it back to the system as soon as it
// is freed. Call this before any thread starts.
void tuneHeapForPictures();

// While it lives, the first block of exactly the size of `place`, if that is a picture's size of
// 1 MB or more, that this thread asks of the tuned heap is `place` itself, which the heap never
// frees. So a frame can be painted straight
// into the window's own pixels, which then need no copy. One block is lent at a time.
class LentBlock {
 public:
  explicit LentBlock(std::span<std::byte> place);
  ~LentBlock();
  LentBlock(const LentBlock&) = delete;
  LentBlock& operator=(const LentBlock&) = delete;
};

}  // namespace fm
