/*
 * Makes new bitmaps from premultiplied ones by tinting, slicing, transforming and blurring, and
 * finds rectangles that are wholly opaque. Nine-slicing first maps the columns and rows of the
 * result to those of the source. The same two maps copy the pixels and carry the opaque rectangle
 * over, so the two agree. A glow blurs alpha alone and takes its colour at the end. Cairo encodes
 * PNGs and draws the transforms for which blendMapped returns false.
 */
#include "platform/render/bitmap.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <tuple>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/render/canvas.h"
#include "platform/render/mapped_blend.h"

namespace fm {
namespace {

// Each channel must be at most 255, or it spills into the one above it.
std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// For each pixel of a stretched line, the pixel of the source that it shows.
std::vector<int> stretchedLine(int sourceLength, int length, double wantedBorder) {
  // The border is at most half of either length, so the two ends never overlap. Where they meet,
  // no pixel reaches the middle branch and its division by zero. With a source of 10, a length of
  // 20 and a border of 3, pixel 10 shows 3 + 7 * 4 / 14 = 5 and pixel 17 shows 7.
  const int border = slicedBorder(sourceLength, length, wantedBorder);
  std::vector<int> from(length);
  for (int i = 0; i < length; ++i) {
    if (i < border) {
      from[i] = i;
    } else if (i >= length - border) {
      from[i] = sourceLength - (length - i);
    } else {
      from[i] = border + (i - border) * (sourceLength - 2 * border) / (length - 2 * border);
    }
  }
  return from;
}

// The columns of a line stretched by `from` whose source lies within [first, end).
std::pair<int, int> stretchedRun(const std::vector<int>& from, double first, double end) {
  // The binary searches rely on stretchedLine never stepping back. For {0, 1, 1, 2, 3} and [1, 3)
  // the run is [1, 4).
  const auto begin = std::ranges::lower_bound(from, first);
  return {static_cast<int>(begin - from.begin()),
          static_cast<int>(std::lower_bound(begin, from.end(), end) - from.begin())};
}

// The opaque part of `source` stretched by `columns` and `rows`.
Rect solidOfStretched(const Bitmap& source, const std::vector<int>& columns,
                      const std::vector<int>& rows) {
  const Rect solid = solidPart(source);
  const auto [left, right] = stretchedRun(columns, solid.x, solid.right());
  const auto [top, bottom] = stretchedRun(rows, solid.y, solid.bottom());
  // Shrinking can skip every source line of the opaque part, which leaves nothing to report.
  if (left >= right || top >= bottom) return {};
  return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left),
          static_cast<double>(bottom - top)};
}

bool opaqueAt(const Bitmap& bitmap, int x, int y) {
  return bitmap.pixels[static_cast<std::size_t>(y) * bitmap.width + x] >> 24 == 255;
}

// One box blur along the rows, written out as columns: two calls blur both ways.
std::vector<float> blurAndTranspose(const std::vector<float>& in, int width, int reach) {
  const int height = static_cast<int>(in.size()) / width;
  std::vector<float> out(in.size());
  for (int y = 0; y < height; ++y) {
    // A running sum, so the cost doesn't grow with `reach`. Pixels beyond the row count as zero
    // while the divisor stays the same, so edges fade: 0 0 9 0 0 with a reach of 1 becomes 0 3 3 3
    // 0.
    float sum = 0;
    for (int x = -reach; x < width; ++x) {
      if (x + reach < width) sum += in[y * width + x + reach];
      if (x - reach > 0) sum -= in[y * width + x - reach - 1];
      if (x >= 0) out[x * height + y] = sum / static_cast<float>(2 * reach + 1);
    }
  }
  return out;
}

}  // namespace

std::string encodePng(const Bitmap& bitmap) {
  std::string png;
  // Cairo takes a plain function pointer, so the lambda captures nothing and gets the string
  // through `out`.
  const auto append = [](void* out, const unsigned char* bytes, unsigned count) {
    static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(bytes), count);
    return CAIRO_STATUS_SUCCESS;
  };
  cairo_surface_write_to_png_stream(surfaceOf(bitmap).get(), append, &png);
  return png;
}

Rect solidCore(const Bitmap& bitmap) {
  const Rect whole{0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
  if (bitmap.opaque || bitmap.pixels.empty()) return bitmap.opaque ? whole : Rect{};
  const int middle = bitmap.height / 2;
  int left = 0;
  int right = 0;
  for (int x = 0; x < bitmap.width; ++x) {
    int end = x;
    while (end < bitmap.width && opaqueAt(bitmap, end, middle)) ++end;
    // Only a longer run replaces the one held, so the leftmost of equal runs stays.
    if (end - x > right - left) std::tie(left, right) = std::pair{x, end};
    // The loop's own step then passes over the pixel at `end`, which is already known not to be
    // opaque or lies past the row.
    x = end;
  }
  if (left == right) return {};
  const auto solidRow = [&](int y) {
    for (int x = left; x < right; ++x) {
      if (!opaqueAt(bitmap, x, y)) return false;
    }
    return true;
  };
  // The middle row is solid between `left` and `right` already, so the search grows outwards from
  // it.
  int top = middle;
  int bottom = middle + 1;
  while (top > 0 && solidRow(top - 1)) --top;
  while (bottom < bitmap.height && solidRow(bottom)) ++bottom;
  return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left),
          static_cast<double>(bottom - top)};
}

Rect solidPart(const Bitmap& bitmap) {
  if (!bitmap.opaque) return bitmap.solid;
  return {0, 0, static_cast<double>(bitmap.width), static_cast<double>(bitmap.height)};
}

Bitmap tinted(const Bitmap& source, Color tint) {
  // The copy keeps `opaque` and `solid`, which stay true because tinting leaves alpha alone;
  // `tint.a` is not used.
  Bitmap result = source;
  std::span<std::uint32_t> pixels(result.pixels);
#ifdef __SSE2__
  // Four pixels at a time, each channel times its factor in 16 bits: at most 255 * 256. A whole
  // screenful is tinted for a dimmed backdrop, on the frame that shows it.
  const auto factor = [](int channel) { return static_cast<short>(channel + 1); };
  // In the order of the bytes in memory, blue first. The factor 256 brings alpha back unchanged
  // after the shift by 8.
  const __m128i factors = _mm_setr_epi16(factor(tint.b), factor(tint.g), factor(tint.r), 256,
                                         factor(tint.b), factor(tint.g), factor(tint.r), 256);
  const __m128i zero = _mm_setzero_si128();
  for (; pixels.size() >= 4; pixels = pixels.subspan(4)) {
    auto* four = reinterpret_cast<__m128i*>(pixels.data());
    const __m128i packed = _mm_loadu_si128(four);
    const __m128i low =
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(packed, zero), factors), 8);
    const __m128i high =
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(packed, zero), factors), 8);
    _mm_storeu_si128(four, _mm_packus_epi16(low, high));
  }
#endif
  // Takes the last three pixels or fewer, or all of them without SSE2, and must round as above.
  // Adding 1 to the tint makes 255 change nothing, while 127 halves: 200 * 128 >> 8 = 100.
  for (std::uint32_t& pixel : pixels) {
    pixel = pack(pixel >> 24, (pixel >> 16 & 255) * (tint.r + 1) >> 8,
                 (pixel >> 8 & 255) * (tint.g + 1) >> 8, (pixel & 255) * (tint.b + 1) >> 8);
  }
  return result;
}

Bitmap nineSliced(const Bitmap& source, int width, int height, Point border) {
  Bitmap result(width, height);
  const std::vector<int> columns = stretchedLine(source.width, width, border.x);
  const std::vector<int> rows = stretchedLine(source.height, height, border.y);
  auto out = result.pixels.begin();
  for (const int row : rows) {
    const std::uint32_t* line = &source.pixels[static_cast<std::size_t>(row) * source.width];
    for (const int column : columns) *out++ = line[column];
  }
  result.solid = solidOfStretched(source, columns, rows);
  return result;
}

int slicedBorder(int sourceLength, int length, double wantedBorder) {
  // The fraction of a pixel is dropped. A wanted border of 4 on a source of 10 sliced to 5 becomes
  // min(4, 5, 2) = 2.
  return std::min({static_cast<int>(wantedBorder), sourceLength / 2, length / 2});
}

Rect nineSlicedSolid(const Bitmap& source, int width, int height, Point border) {
  return solidOfStretched(source, stretchedLine(source.width, width, border.x),
                          stretchedLine(source.height, height, border.y));
}

Bitmap turnedInto(const Bitmap& source, const Matrix& matrix, const Rect& box, bool smooth) {
  Bitmap result(static_cast<int>(box.width), static_cast<int>(box.height));
  // By the filter that blends it while it moves, so that it looks the same once it keeps still.
  const std::vector<Rect> whole{
      {0, 0, static_cast<double>(result.width), static_cast<double>(result.height)}};
  // The shift by the box's corner is applied after `matrix`, so the result's first pixel shows the
  // point (box.x, box.y).
  if (blendMapped(result, whole, source, Matrix{1, 0, 0, 1, -box.x, -box.y} * matrix, 1, smooth)) {
    return result;
  }
  const Canvas canvas(result);
  // Cairo applies the latest transform to points first, so translating before turning gives the
  // same order as the product above.
  cairo_translate(canvas, -box.x, -box.y);
  const cairo_matrix_t turn{matrix.a, matrix.b, matrix.c, matrix.d, matrix.tx, matrix.ty};
  cairo_transform(canvas, &turn);
  cairo_set_source_surface(canvas, surfaceOf(source).get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(canvas),
                           smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_paint(canvas);
  return result;
}

Bitmap glowOf(const Bitmap& source, Color color, int radius, double strength) {
  Bitmap result(source.width + 2 * radius, source.height + 2 * radius);
  std::vector<float> alpha(result.pixels.size());
  for (int y = 0; y < source.height; ++y) {
    for (int x = 0; x < source.width; ++x) {
      alpha[(y + radius) * result.width + x + radius] =
          static_cast<float>(source.pixels[y * source.width + x] >> 24);
    }
  }
  // Each pass transposes, so the row length alternates, and after four the picture is upright
  // again. Both directions are blurred twice, spreading by 2 * (radius / 2) at most, which the
  // margin holds: 4 pixels for a radius of 5.
  for (const int width : {result.width, result.height, result.width, result.height}) {
    alpha = blurAndTranspose(alpha, width, radius / 2);
  }
  std::ranges::transform(alpha, result.pixels.begin(), [&](float blurred) {
    // Strength may lift the blurred alpha past 255, hence the clamp before packing. The colour is
    // scaled by the final alpha to stay premultiplied: 60 at strength 2 gives 120, and a red of
    // 128 becomes 120 * 128 / 255 = 60.
    const auto a = static_cast<std::uint32_t>(std::clamp(blurred * strength, 0.0, 255.0));
    return pack(a, a * color.r / 255, a * color.g / 255, a * color.b / 255);
  });
  return result;
}

}  // namespace fm
