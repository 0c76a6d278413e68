#pragma once

#include <memory>

#include "platform/render/bitmap.h"
#include "platform/stage/draw_list.h"

namespace fm {

// How a text fares in its box.
struct TextFit {
  double size = 0;    // after shrinking
  bool fits = false;  // inside the box, with no word broken
  int missingGlyphs = 0;
};

// Shapes texts in any script. A text wraps, then shrinks, until it fits its box.
class Typesetter {
 public:
  // Room around the box, in units, for outlines and for marks above and below the line.
  static constexpr double kMargin = 4;

  Typesetter();
  ~Typesetter();

  TextFit measure(const TextDraw& text, const Rect& box);
  // The box and its margin, at `scale` pixels a unit.
  Bitmap render(const TextDraw& text, const Rect& box, Point scale);

 private:
  struct Layout;
  std::unique_ptr<Layout> layout_;
};

}  // namespace fm
