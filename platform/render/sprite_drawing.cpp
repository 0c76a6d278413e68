#include "platform/render/sprite_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace fm {
namespace {

// The columns that the edges of `corners`, in order around it, reach within the rows from `top`
// to `bottom`. Empty where they reach none.
std::pair<double, double> columnsWithin(const std::array<Point, 4>& corners, double top,
                                        double bottom) {
  double left = std::numeric_limits<double>::infinity();
  double right = -left;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const Point one = corners[i];
    const Point other = corners[(i + 1) % corners.size()];
    const double rise = other.y - one.y;
    double first = rise == 0 ? 0 : std::clamp((top - one.y) / rise, 0.0, 1.0);
    double last = rise == 0 ? 1 : std::clamp((bottom - one.y) / rise, 0.0, 1.0);
    if (first > last) std::swap(first, last);
    const double lowY = one.y + rise * first;
    const double highY = one.y + rise * last;
    if (std::max(lowY, highY) < top || std::min(lowY, highY) > bottom) continue;
    for (const double at : {first, last}) {
      left = std::min(left, one.x + (other.x - one.x) * at);
      right = std::max(right, one.x + (other.x - one.x) * at);
    }
  }
  return {left, right};
}

}  // namespace

void transform(const Canvas& canvas, const Matrix& m) {
  const cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(canvas, &matrix);
}

void clipToPicture(const Canvas& canvas, const Rect& bounds, const Matrix& matrix,
                   const Sprite& sprite) {
  constexpr double kStripRows = 16;
  const Rect& rect = sprite.rect;
  const std::array<Point, 4> corners{
      matrix.map(Point{rect.x, rect.y}), matrix.map(Point{rect.right(), rect.y}),
      matrix.map(Point{rect.right(), rect.bottom()}), matrix.map(Point{rect.x, rect.bottom()})};
  // Smoothing reaches half a pixel of the picture beyond its edge.
  const double texel =
      std::max(std::hypot(matrix.a, matrix.b) * rect.width / sprite.bitmap->width,
               std::hypot(matrix.c, matrix.d) * rect.height / sprite.bitmap->height);
  const double margin = 2 + texel / 2;
  for (double top = bounds.y; top < bounds.bottom(); top += kStripRows) {
    const double bottom = std::min(top + kStripRows, bounds.bottom());
    const auto [left, right] = columnsWithin(corners, top - margin, bottom + margin);
    if (left > right) continue;
    const double x = std::floor(left - margin);
    canvas.rectangle(Rect{x, top, std::ceil(right + margin) - x, bottom - top}.intersected(bounds));
  }
  cairo_clip(canvas);
}

bool smoothWhenTurned(double alpha, const Bitmap& bitmap) {
  return alpha >= 1 || bitmap.pixels.size() < 80'000;
}

bool smoothWhenTurned(const DrawOp& op, const Sprite& sprite) {
  return smoothWhenTurned(op.state.alpha, *sprite.bitmap);
}

void drawSprite(const Canvas& canvas, const Sprite& sprite, const Matrix& matrix, double alpha) {
  const Bitmap& bitmap = *sprite.bitmap;
  const Rect area = matrix.map(sprite.rect);
  // A picture at its own size goes onto whole pixels: a plain blit, and as sharp as it was baked.
  // Its mirror image does too.
  const bool level = matrix.b == 0 && matrix.c == 0 && matrix.d > 0;
  bool smooth = level || smoothWhenTurned(alpha, bitmap);
  if (level && std::abs(area.width - bitmap.width) <= 1.01 &&
      std::abs(area.height - bitmap.height) <= 1.01) {
    const bool mirrored = matrix.a < 0;
    cairo_translate(canvas, std::round(area.x) + (mirrored ? bitmap.width : 0), std::round(area.y));
    if (mirrored) cairo_scale(canvas, -1, 1);
    smooth = false;
  } else {
    transform(canvas,
              matrix * Matrix{sprite.rect.width / bitmap.width, 0, 0,
                              sprite.rect.height / bitmap.height, sprite.rect.x, sprite.rect.y});
  }
  cairo_set_source_surface(canvas, surfaceOf(bitmap).get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(canvas),
                           smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_paint_with_alpha(canvas, alpha);
}

}  // namespace fm
