/*
 * Checks that a LentBlock offers its memory to the next pixel vector of the same size on the same
 * thread. The vectors name no memory resource, so they use the default one, and comparing data()
 * with the window's address shows who got the place.
 */
#include "platform/desktop/heap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory_resource>
#include <thread>
#include <vector>

namespace fm {
namespace {

using Pixels = std::pmr::vector<std::uint32_t>;

TEST(Heap, LendsAPlaceOnceToABlockOfItsSizeOnItsOwnThreadAndNeverFreesIt) {
  tuneHeapForPictures();
  std::vector<std::uint32_t> window(1920 * 1080);
  const std::uint32_t* const place = window.data();
  {
    const LentBlock lent(std::as_writable_bytes(std::span(window)));
    std::thread([&] { EXPECT_NE(Pixels(window.size()).data(), place) << "another thread"; }).join();
    EXPECT_NE(Pixels(window.size() - 1).data(), place) << "another size";
    Pixels frame(window.size(), 7);
    EXPECT_EQ(frame.data(), place);
    // The 7 was written through `frame`, so seeing it here proves that both use the same memory.
    EXPECT_EQ(window[1000], 7U);
    EXPECT_NE(Pixels(window.size()).data(), place) << "lent once";
  }  // The frame goes back here: freeing the window's pixels would fail when `window` goes too.
  const LentBlock small(std::as_writable_bytes(std::span(window).first(1000)));
  EXPECT_NE(Pixels(1000).data(), place) << "small blocks are not lent";
}

}  // namespace
}  // namespace fm
