#pragma once

#include "platform/render/sprites.h"

namespace fm {

class Canvas;

// Turns draw lists into pixels. It keeps the last frame and paints only what has changed since.
class Painter {
 public:
  // With `workers`, the pictures of a frame are decoded, and a large change painted, side by side.
  Painter(int width, int height, Journal& journal, Sprites::Workers workers = {});

  // Returns the areas, in pixels, that were painted: none for a still screen.
  std::vector<Rect> paint(DrawList list);
  // The next `paint` paints everything.
  void invalidate() { valid_ = false; }
  const Bitmap& screen() const { return screen_; }
  // What the cache of pictures and texts holds, against Sprites::kBudget.
  std::size_t cachedBytes() const { return sprites_.bytes(); }

 private:
  Rect whole() const;
  Rect pixelBounds(const DrawOp& op) const;
  bool coversScreen(const DrawOp& op) const;
  // `steady` tells for each operation of `list` whether it was shown unchanged.
  std::vector<Rect> damage(const DrawList& list, std::vector<bool>& steady) const;
  // An operation to paint, where it may reach and what it shows.
  struct Stroke {
    const DrawOp* op = nullptr;
    Rect bounds;
    bool steady = false;
    Sprite sprite;
    std::optional<Sprites::Turned> turned;
    // What it surely hides of what lies under it.
    Rect solid;
  };

  std::vector<Stroke> strokesFor(const std::vector<Rect>& areas, const std::vector<bool>& steady);
  void paintRows(int top, int bottom, const std::vector<Rect>& areas,
                 const std::vector<Stroke>& strokes, bool covered);
  Rect solidOf(const Stroke& stroke) const;
  // `stroke`, as far as it shows within `pieces`.
  void draw(const Canvas& canvas, const Stroke& stroke, const std::vector<Rect>& pieces);

  Bitmap screen_;
  Matrix toPixels_;
  Sprites sprites_;
  Sprites::Workers workers_;
  DrawList shown_;
  bool valid_ = false;
};

}  // namespace fm
