#pragma once

#include <cstddef>

namespace fm {

// What a package's content holds and costs the app outside its scripts' calls, which the stage,
// the painter, the text layout and the mixer keep as they do that work. The host that shows the
// package looks at it after each frame, so that one whose content keeps the frames from the
// player can be stopped.
struct ContentLoad {
  std::size_t elements = 0;  // live elements of its trees, however they were made
  std::size_t voices = 0;    // its voices that are decoded or decoding
  // Whether one of the package's bounds turned work away since the host last looked: an element
  // or a voice that was not made, a layer or a text that was left to a later frame or left out.
  bool overran = false;
};

}  // namespace fm
