#pragma once

#include <cstdint>

namespace fm {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double right() const { return x + width; }
  double bottom() const { return y + height; }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  bool empty() const { return width <= 0 || height <= 0; }
  bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
  Rect united(const Rect& other) const;
  Rect intersected(const Rect& other) const;
  // The whole pixels that it reaches; those that lie wholly `by` inside it, or none.
  Rect outward() const;
  Rect inward(double by = 0) const;
  bool operator==(const Rect&) const = default;
};

// An affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Matrix {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  Point map(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The bounding box of the mapped rectangle.
  Rect map(const Rect& rect) const;
  bool invertible() const { return a * d - b * c != 0; }
  // The identity when there is no inverse.
  Matrix inverted() const;
  // First `inner`, then this.
  Matrix operator*(const Matrix& inner) const;
  bool operator==(const Matrix&) const = default;
};

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  Color operator*(Color other) const;
  bool operator==(const Color&) const = default;
};

}  // namespace fm
