#include "platform/render/mapped_blend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace fm {
#ifdef __SSE2__
namespace {

// The weights of the filter: 7 bits for each direction, as Cairo's.
constexpr int kWeightBits = 7;
constexpr int kWhole = 1 << kWeightBits;

// A pixel's four channels, blue first, in the low four 16-bit lanes; and back.
__m128i lanesOf(std::uint32_t pixel) {
  return _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(pixel)), _mm_setzero_si128());
}
std::uint32_t pixelOf(__m128i lanes) {
  return static_cast<std::uint32_t>(
      _mm_cvtsi128_si32(_mm_packus_epi16(lanes, _mm_setzero_si128())));
}

// Each lane times `factor` / 255, rounded as Cairo rounds.
__m128i scaled(__m128i lanes, __m128i factor) {
  const __m128i product = _mm_add_epi16(_mm_mullo_epi16(lanes, factor), _mm_set1_epi16(0x80));
  return _mm_srli_epi16(_mm_add_epi16(product, _mm_srli_epi16(product, 8)), 8);
}

// Two pixels side by side in each row, the top row's and the bottom row's, blended, in lanes; the
// pixels hold their alpha multiplied in.
__m128i filtered(const std::uint32_t* top, const std::uint32_t* bottom, int across, int down) {
  const __m128i zero = _mm_setzero_si128();
  // Eight 16-bit channels: the left pixel's four, then the right one's.
  const __m128i upper =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)), zero);
  const __m128i lower =
      _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)), zero);
  // Down first: each channel at most 255 * 128, which a 16-bit lane holds.
  const __m128i column =
      _mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(static_cast<short>(kWhole - down))),
                    _mm_mullo_epi16(lower, _mm_set1_epi16(static_cast<short>(down))));
  // Then across: each left channel beside its right one, weighed and summed into 32 bits.
  const __m128i pairs = _mm_unpacklo_epi16(column, _mm_srli_si128(column, 8));
  const __m128i weights = _mm_set1_epi32(across << 16 | (kWhole - across));
  const __m128i sums = _mm_srli_epi32(_mm_madd_epi16(pairs, weights), 2 * kWeightBits);
  return _mm_packs_epi32(sums, zero);
}

// The pixel of `source` whose top left neighbour is at `x`, `y`. Beyond its edge a picture is
// clear.
__m128i sampled(const Bitmap& source, int x, int y, int across, int down) {
  const auto row = [&source](int at) {
    return &source.pixels[static_cast<std::size_t>(at) * source.width];
  };
  if (x >= 0 && y >= 0 && x + 1 < source.width && y + 1 < source.height) {
    return filtered(row(y) + x, row(y + 1) + x, across, down);
  }
  const auto at = [&](int column, int line) -> std::uint32_t {
    if (column < 0 || line < 0 || column >= source.width || line >= source.height) return 0;
    return row(line)[column];
  };
  const std::uint32_t top[] = {at(x, y), at(x + 1, y)};
  const std::uint32_t bottom[] = {at(x, y + 1), at(x + 1, y + 1)};
  return filtered(top, bottom, across, down);
}

// The columns of row `y` whose centres map within reach of the picture: its pixels and the one
// beyond each edge that the filter blends with. Empty where there are none.
std::pair<double, double> columnsReached(const Matrix& toSource, double y, const Bitmap& source) {
  double first = -std::numeric_limits<double>::infinity();
  double last = std::numeric_limits<double>::infinity();
  // Along the row, each source coordinate moves by a constant step.
  const std::pair<double, double> lines[] = {
      {toSource.a, toSource.c * (y + 0.5) + toSource.tx - 0.5},
      {toSource.b, toSource.d * (y + 0.5) + toSource.ty - 0.5}};
  const double ends[] = {static_cast<double>(source.width), static_cast<double>(source.height)};
  for (int axis = 0; axis < 2; ++axis) {
    const auto [step, start] = lines[axis];
    // Where start + step * (x + 0.5) lies within (-1, end).
    if (std::abs(step) < 1e-12) {
      if (start <= -1 || start >= ends[axis]) return {1, 0};
      continue;
    }
    double from = (-1 - start) / step - 0.5;
    double to = (ends[axis] - start) / step - 0.5;
    if (from > to) std::swap(from, to);
    first = std::max(first, from);
    last = std::min(last, to);
  }
  // Within what a column number can hold, for a picture turned nearly edge on.
  constexpr double kFarthest = 1e9;
  return {std::clamp(std::floor(first), -kFarthest, kFarthest),
          std::clamp(std::ceil(last), -kFarthest, kFarthest)};
}

// 16.16 fixed point.
std::int64_t fixed(double value) { return std::llround(value * 65536); }

// Where a row of the screen begins in the picture, less half a pixel, and how far each pixel
// moves on: the filter blends the pixels whose centres surround the point.
struct Walk {
  std::int64_t u = 0;
  std::int64_t v = 0;
  std::int64_t stepU = 0;
  std::int64_t stepV = 0;
};

// The pixel whose square holds the point.
std::uint32_t nearestAt(const Bitmap& source, std::int64_t u, std::int64_t v) {
  constexpr std::int64_t kHalf = 1 << 15;
  const auto column = static_cast<int>((u + kHalf) >> 16);
  const auto row = static_cast<int>((v + kHalf) >> 16);
  if (column < 0 || row < 0 || column >= source.width || row >= source.height) return 0;
  return source.pixels[static_cast<std::size_t>(row) * source.width + column];
}

template <bool kSmooth>
void blendRow(std::span<std::uint32_t> row, Walk walk, const Bitmap& source,
              std::uint32_t opacity) {
  const __m128i fade = _mm_set1_epi16(static_cast<short>(opacity));
  const __m128i full = _mm_set1_epi16(255);
  for (std::uint32_t& out : row) {
    __m128i pixel;
    if constexpr (kSmooth) {
      pixel = sampled(source, static_cast<int>(walk.u >> 16), static_cast<int>(walk.v >> 16),
                      static_cast<int>(walk.u >> (16 - kWeightBits) & (kWhole - 1)),
                      static_cast<int>(walk.v >> (16 - kWeightBits) & (kWhole - 1)));
    } else {
      pixel = lanesOf(nearestAt(source, walk.u, walk.v));
    }
    walk.u += walk.stepU;
    walk.v += walk.stepV;
    if (opacity < 255) pixel = scaled(pixel, fade);
    // Most of a picture is either clear or solid, and either leaves nothing to blend.
    const std::uint32_t packed = pixelOf(pixel);
    if (packed >= 0xff000000) {
      out = packed;
    } else if (packed != 0) {
      const __m128i through = _mm_sub_epi16(full, _mm_shufflelo_epi16(pixel, 0xff));
      out = pixelOf(_mm_add_epi16(pixel, scaled(lanesOf(out), through)));
    }
  }
}

}  // namespace
#endif

bool blendMapped(Bitmap& screen, const std::vector<Rect>& pieces, const Bitmap& source,
                 const Matrix& toScreen, double alpha, bool smooth) {
#ifdef __SSE2__
  const Matrix toSource = toScreen.inverted();
  const auto opacity = static_cast<std::uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  for (const Rect& piece : pieces) {
    for (auto y = static_cast<int>(piece.y); y < static_cast<int>(piece.bottom()); ++y) {
      const auto [first, last] = columnsReached(toSource, y, source);
      const int left = std::max(static_cast<int>(piece.x), static_cast<int>(first));
      const int right = std::min(static_cast<int>(piece.right()) - 1, static_cast<int>(last));
      if (left > right) continue;
      const Point start = toSource.map(Point{left + 0.5, y + 0.5});
      const Walk walk{fixed(start.x - 0.5), fixed(start.y - 0.5), fixed(toSource.a),
                      fixed(toSource.b)};
      const std::span<std::uint32_t> row{
          &screen.pixels[static_cast<std::size_t>(y) * screen.width + left],
          static_cast<std::size_t>(right - left + 1)};
      if (smooth) {
        blendRow<true>(row, walk, source, opacity);
      } else {
        blendRow<false>(row, walk, source, opacity);
      }
    }
  }
  return true;
#else
  static_cast<void>(screen);
  static_cast<void>(pieces);
  static_cast<void>(source);
  static_cast<void>(toScreen);
  static_cast<void>(alpha);
  static_cast<void>(smooth);
  return false;
#endif
}

}  // namespace fm
