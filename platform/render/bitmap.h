#pragma once

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/geometry.h"

namespace fm {

// Pixels as 0xAARRGGBB with the alpha multiplied in, row after row.
struct Bitmap {
  Bitmap() = default;
  Bitmap(int width, int height)
      : width(width), height(height), pixels(static_cast<std::size_t>(width) * height) {}

  int width = 0;
  int height = 0;
  bool opaque = false;
  // A rectangle of pixels that are wholly opaque, or empty where none is known.
  Rect solid;
  // From the default memory resource, which a program may tune for large blocks.
  std::pmr::vector<std::uint32_t> pixels;
};

std::string encodePng(const Bitmap& bitmap);

// A large rectangle of opaque pixels: the whole of an opaque bitmap, else the longest run of them
// across the middle row, as far up and down as it stays opaque. Enough for panels and backdrops.
Rect solidCore(const Bitmap& bitmap);
// `solid`, or all of an opaque bitmap.
Rect solidPart(const Bitmap& bitmap);

Bitmap tinted(const Bitmap& source, Color tint);
// `source` at another size, with a border of `border` pixels that is not stretched.
Bitmap nineSliced(const Bitmap& source, int width, int height, Point border);
// What is left of a border of `wantedBorder` pixels where a line of `sourceLength` is sliced to
// `length`: no more than half of either.
int slicedBorder(int sourceLength, int length, double wantedBorder);
// What nineSliced would make of `source`'s opaque part, in the pixels of its copy.
Rect nineSlicedSolid(const Bitmap& source, int width, int height, Point border);
// `source` under `matrix`, as far as it reaches into `box`.
Bitmap turnedInto(const Bitmap& source, const Matrix& matrix, const Rect& box, bool smooth);
// The blurred outline of `source` in `color`, larger by `radius` on every side.
Bitmap glowOf(const Bitmap& source, Color color, int radius, double strength);

}  // namespace fm
