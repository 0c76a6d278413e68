#pragma once

#include <memory>
#include <vector>

#include "platform/render/bitmap.h"

struct SDL_Window;

namespace fm {

// The way from the painted frame to a window.
class FrameSink {
 public:
  struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
  };

  virtual ~FrameSink() = default;

  // Gets ready for the window as it is now, and tells at what size frames are to be painted.
  virtual Size prepare() = 0;
  // `areas` are the pixels that differ from the frame before.
  virtual void show(const Bitmap& frame, const std::vector<Rect>& areas) = 0;
};

// The cheapest way for this window's display. Null when there is none.
std::unique_ptr<FrameSink> makeFrameSink(SDL_Window& window);

}  // namespace fm
