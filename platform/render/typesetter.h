#pragma once

#include <memory>
#include <vector>

#include "platform/render/bitmap.h"
#include "platform/stage/draw_list.h"

struct cairo_path;

namespace fm {

// How a text fares in its box.
struct TextFit {
  double size = 0;    // after shrinking
  bool fits = false;  // inside the box, with no word broken
  int missingGlyphs = 0;
  std::vector<double> lineWidths;  // in units, as the lines are laid out
};

// A text laid out for its box, as the outlines of its glyphs: what is left to do needs no fonts.
class SetText {
 public:
  SetText(const TextStyle& style, double size, int width, int height, Point scale);
  SetText(SetText&&) noexcept;
  SetText& operator=(SetText&&) noexcept;
  ~SetText();

  // May run on any thread, several at once.
  Bitmap paint() const;
  // Of the bitmap that paint makes.
  std::size_t bytes() const { return std::size_t{4} * width_ * height_; }

 private:
  friend class Typesetter;

  TextStyle style_;
  double size_;
  int width_;
  int height_;
  Point scale_;
  std::unique_ptr<cairo_path, void (*)(cairo_path*)> outlines_;
};

// Shapes texts in any script. A text wraps, then shrinks, until it fits its box.
// One thread at a time: the fonts that it has loaded are shared by nothing else.
class Typesetter {
 public:
  // Room around the box, in units, for outlines and for marks above and below the line.
  static constexpr double kMargin = 4;
  // In pixels: the width and height of the largest bitmap that a text is painted into.
  static constexpr double kLargestSide = 4096;

  Typesetter();
  ~Typesetter();

  // Sets a word of every script as the language screen names them, which reads the font files and
  // matches them. The next typesetter to set a text, on any thread, takes these fonts over. For a
  // thread of its own, as it takes a while. Once a run: later calls do nothing.
  static void warmUp();

  TextFit measure(const TextDraw& text, const Rect& box);
  // The box and its margin, at `scale` pixels a unit.
  SetText set(const TextDraw& text, const Rect& box, Point scale);
  Bitmap render(const TextDraw& text, const Rect& box, Point scale) {
    return set(text, box, scale).paint();
  }

 private:
  struct Layout;
  explicit Typesetter(std::unique_ptr<Layout> layout);
  std::unique_ptr<Layout> layout_;
};

}  // namespace fm
