#pragma once

#include <span>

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
  // The next `paint` paints everything, starting from the still layer where it holds.
  void invalidate() { valid_ = false; }
  const Bitmap& screen() const { return screen_; }
  // What the cache of pictures and texts holds, with the still layer, against Sprites::kBudget.
  std::size_t cachedBytes() const { return sprites_.bytes(); }
  // How many operations at the bottom of the last frame the still layer holds; none at first.
  std::size_t layered() const {
    return layer_.ops;
  }  // Whether pictures of the last frame wait to be decoded, so that a further `paint` of the same
  // list shows more of them.
  bool unfinished() const { return !waiting_.empty(); }
  // What decoding the pictures of the last frame cost, in PictureDecoding::cost.
  std::size_t decodingSpent() const { return decodingSpent_; }
  // What laying out the texts of the last frame cost, as Sprites::kLaidOutEachFrame counts it.
  std::size_t layoutSpent() const { return layoutSpent_; }

  // An operation shown unchanged in this many frames after its first stands still, so that what
  // changes every few frames has the layer made anew at most once in as many.
  static constexpr unsigned kStillFrames = 12;
  // Where a frame repaints much of the screen anyway, making the layer costs little more, so it
  // is made after fewer: as a panel opens over a screen that has only just come.
  static constexpr unsigned kStillFramesInLargeRepaint = 3;

 private:
  static constexpr std::size_t kNew = SIZE_MAX;

  Rect whole() const;
  Rect pixelBounds(const DrawOp& op) const;
  bool coversScreen(const DrawOp& op) const;
  // For each operation of `list`, its index in the last frame's, where it was shown unchanged.
  std::vector<std::size_t> shownBefore(const DrawList& list) const;
  std::vector<Rect> damage(const DrawList& list, const std::vector<std::size_t>& before) const;
  // The frames in a row that each operation of `list` has been shown unchanged.
  std::vector<unsigned> agesOf(const std::vector<std::size_t>& before) const;
  // How many operations at the bottom of the frame stand still, for a frame that repaints `areas`.
  std::size_t stillOps(const std::vector<Rect>& areas) const;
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
  // The screen as painted up to its first `ops` operations, while they stand still, so that a
  // repaint starts from it instead of from the bottom.
  struct Layer {
    Bitmap bitmap;
    std::size_t ops = 0;
  };
  // Where strokes go, and what shows where none of them does: `under`, or else black unless a
  // backdrop covers the screen.
  struct Ground {
    Bitmap& onto;
    const Bitmap* under = nullptr;
    bool covered = false;
  };

  // The operations of `shown_` from `first` to `end` that reach into `areas`.
  void addStrokes(std::vector<Stroke>& strokes, std::size_t first, std::size_t end,
                  const std::vector<Rect>& areas, const std::vector<bool>& steady) const;
  // Leaves out the strokes whose pictures wait for a later frame, and marks their areas.
  void fetch(std::vector<Stroke>& strokes);
  void dropLayer();
  // Makes the layer hold the first `ops` operations by painting into it the strokes of those that
  // it does not hold yet.
  void growLayer(std::size_t ops, std::span<const Stroke> strokes, bool covered);
  void paintAreas(const Ground& ground, const std::vector<Rect>& areas,
                  std::span<const Stroke> strokes);
  void paintRows(const Ground& ground, int top, int bottom, const std::vector<Rect>& areas,
                 std::span<const Stroke> strokes);
  Rect solidOf(const Stroke& stroke) const;
  // `stroke`, as far as it shows within `pieces`.
  void draw(const Canvas& canvas, Bitmap& onto, const Stroke& stroke,
            const std::vector<Rect>& pieces);

  Bitmap screen_;
  Matrix toPixels_;
  Sprites sprites_;
  Sprites::Workers workers_;
  DrawList shown_;
  std::vector<unsigned> ages_;  // of shown_
  Layer layer_;
  std::vector<Rect> waiting_;  // where pictures are still to be shown
  std::size_t decodingSpent_ = 0;
  std::size_t layoutSpent_ = 0;
  bool valid_ = false;
};

}  // namespace fm
