#pragma once

#include "platform/render/sprites.h"

namespace fm {

class Canvas;

// Turns draw lists into pixels. It keeps the last frame and paints only what has changed since.
class Painter {
 public:
  Painter(int width, int height, Journal& journal, Sprites::Workers workers = {});

  // Returns the areas, in pixels, that were painted: none for a still screen.
  std::vector<Rect> paint(DrawList list);
  // The next `paint` paints everything.
  void invalidate() { valid_ = false; }
  const Bitmap& screen() const { return screen_; }

 private:
  Rect whole() const;
  Rect pixelBounds(const DrawOp& op) const;
  bool coversScreen(const DrawOp& op) const;
  std::vector<Rect> damage(const DrawList& list) const;
  void draw(const Canvas& canvas, const DrawOp& op);

  Bitmap screen_;
  Matrix toPixels_;
  Sprites sprites_;
  Sprites::Workers workers_;
  DrawList shown_;
  bool valid_ = false;
};

}  // namespace fm
