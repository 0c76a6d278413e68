/*
 * Does the arithmetic of rectangles, affine maps and colours without keeping any state. Rectangles
 * are combined by their edges and turned back into a position and size, and an intersection or
 * inset without area becomes the default Rect.
 */
#include "platform/base/geometry.h"

#include <algorithm>
#include <cmath>

namespace fm {

Rect Rect::united(const Rect& other) const {
  // An empty rectangle adds nothing, so its position cannot stretch the result.
  if (empty()) return other;
  if (other.empty()) return *this;
  const double left = std::min(x, other.x);
  const double top = std::min(y, other.y);
  return {left, top, std::max(right(), other.right()) - left,
          std::max(bottom(), other.bottom()) - top};
}

Rect Rect::intersected(const Rect& other) const {
  const double left = std::max(x, other.x);
  const double top = std::max(y, other.y);
  // Rectangles that lie apart give a negative width or height here, which empty() catches below.
  const Rect common{left, top, std::min(right(), other.right()) - left,
                    std::min(bottom(), other.bottom()) - top};
  return common.empty() ? Rect{} : common;
}

Rect Rect::outward() const {
  const double left = std::floor(x);
  const double top = std::floor(y);
  // The size is taken from the rounded edges: x = 1.2 with width 2.5 ends at 3.7, so it becomes 1
  // to 4, width 3.
  return {left, top, std::ceil(right()) - left, std::ceil(bottom()) - top};
}

Rect Rect::inward(double by) const {
  const double left = std::ceil(x + by);
  const double top = std::ceil(y + by);
  const Rect within{left, top, std::floor(right() - by) - left, std::floor(bottom() - by) - top};
  return within.empty() ? Rect{} : within;
}

Rect Matrix::map(const Rect& rect) const {
  const Point origin = map(Point{rect.x, rect.y});
  const Point across{a * rect.width, b * rect.width};
  const Point down{c * rect.height, d * rect.height};
  // The four corners as offsets from the mapped origin. A quarter turn (a = 0, b = 1, c = -1, d =
  // 0) of a 10 by 4 rectangle spans -4 to 0 across and 0 to 10 down.
  const auto [left, right] = std::minmax({0.0, across.x, down.x, across.x + down.x});
  const auto [top, bottom] = std::minmax({0.0, across.y, down.y, across.y + down.y});
  return {origin.x + left, origin.y + top, right - left, bottom - top};
}

Matrix Matrix::inverted() const {
  if (!invertible()) return {};
  const double det = a * d - b * c;
  // The last two terms undo the shift in the inverse's own scale: scaling by 2 with tx = 6 gives a
  // = 0.5 and tx = -3.
  return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Matrix Matrix::operator*(const Matrix& inner) const {
  const Point origin = map(Point{inner.tx, inner.ty});
  return {a * inner.a + c * inner.b,
          b * inner.a + d * inner.b,
          a * inner.c + c * inner.d,
          b * inner.c + d * inner.d,
          origin.x,
          origin.y};
}

Color Color::operator*(Color other) const {
  // 255 leaves the other channel unchanged, and 128 with 128 gives 64, rounded down. The product
  // is formed in int, as it would not fit in 8 bits.
  const auto scaled = [](int one, int two) { return static_cast<std::uint8_t>(one * two / 255); };
  return {scaled(r, other.r), scaled(g, other.g), scaled(b, other.b), scaled(a, other.a)};
}

}  // namespace fm
