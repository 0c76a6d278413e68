#include "platform/render/sprite_drawing.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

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

using ImagePtr = std::unique_ptr<pixman_image_t, pixman_bool_t (*)(pixman_image_t*)>;

ImagePtr imageOf(const Bitmap& bitmap) {
  // Pixman reads a source without writing it.
  auto* pixels = const_cast<std::uint32_t*>(bitmap.pixels.data());
  return {pixman_image_create_bits(bitmap.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8, bitmap.width,
                                   bitmap.height, pixels, bitmap.width * 4),
          pixman_image_unref};
}

ImagePtr solidOf(Color color, double alpha) {
  // Its channels with the alpha multiplied in, as Cairo passes them.
  const double a = color.a / 255.0 * alpha;
  const auto channel = [a](double value) {
    return static_cast<std::uint16_t>(std::lround(value * a * 0xffff));
  };
  const pixman_color_t solid{channel(color.r / 255.0), channel(color.g / 255.0),
                             channel(color.b / 255.0), channel(1)};
  return {pixman_image_create_solid_fill(&solid), pixman_image_unref};
}

// `source`, under `mask` where there is one, within `area` and the pieces. The source's top left
// lies at `origin`, or at the area's.
void compose(const Blit& blit, pixman_image_t* source, pixman_image_t* mask, const Rect& area,
             std::optional<Point> origin = std::nullopt) {
  const ImagePtr screen = imageOf(blit.screen);
  const pixman_op_t op = blit.additive ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
  const Point at = origin.value_or(Point{area.x, area.y});
  for (const Rect& piece : blit.pieces) {
    const Rect part = piece.intersected(area);
    if (part.empty()) continue;
    const auto x = static_cast<int>(part.x);
    const auto y = static_cast<int>(part.y);
    pixman_image_composite32(op, source, mask, screen.get(), x - static_cast<int>(at.x),
                             y - static_cast<int>(at.y), 0, 0, x, y, static_cast<int>(part.width),
                             static_cast<int>(part.height));
  }
}

// The runs of a line that nine-slicing takes from the picture and puts on the screen: the border
// as it is, the middle stretched, and the border at the far end, as nineSliced makes them.
struct Run {
  int from = 0;
  int fromLength = 0;
  int to = 0;
  int length = 0;
};

std::array<Run, 3> slicedRuns(int sourceLength, int length, double wantedBorder) {
  const int border = slicedBorder(sourceLength, length, wantedBorder);
  // A middle that the border leaves empty is the first pixel after the border, stretched.
  const int middle = std::max(1, sourceLength - 2 * border);
  return {Run{0, border, 0, border},
          Run{std::min(border, sourceLength - middle), middle, border, length - 2 * border},
          Run{sourceLength - border, border, length - border, border}};
}

// `bitmap` nine-sliced to `slicing`, its top left at `at`, as compose puts a copy sliced ahead.
void composeSliced(const Blit& blit, const Bitmap& bitmap, const Slicing& slicing,
                   pixman_image_t* mask, Point at) {
  auto* pixels = const_cast<std::uint32_t*>(bitmap.pixels.data());
  const pixman_format_code_t format = bitmap.opaque ? PIXMAN_x8r8g8b8 : PIXMAN_a8r8g8b8;
  for (const Run& row : slicedRuns(bitmap.height, slicing.height, slicing.border.y)) {
    for (const Run& column : slicedRuns(bitmap.width, slicing.width, slicing.border.x)) {
      if (row.length <= 0 || column.length <= 0 || row.fromLength <= 0 || column.fromLength <= 0)
        continue;
      // A view of that part of the picture, stretched to its place by the nearest pixel.
      const ImagePtr part{
          pixman_image_create_bits(
              format, column.fromLength, row.fromLength,
              pixels + static_cast<std::size_t>(row.from) * bitmap.width + column.from,
              bitmap.width * 4),
          pixman_image_unref};
      pixman_transform_t stretch;
      pixman_transform_init_scale(&stretch,
                                  pixman_double_to_fixed(1.0 * column.fromLength / column.length),
                                  pixman_double_to_fixed(1.0 * row.fromLength / row.length));
      pixman_image_set_transform(part.get(), &stretch);
      pixman_image_set_filter(part.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
      compose(blit, part.get(), mask,
              {at.x + column.to, at.y + row.to, static_cast<double>(column.length),
               static_cast<double>(row.length)});
    }
  }
}

// `outer` less `inner`, which lies within it: the rows above and below, and the columns beside.
std::vector<Rect> around(const Rect& outer, const Rect& inner) {
  if (inner.empty()) return {outer};
  return {{outer.x, outer.y, outer.width, inner.y - outer.y},
          {outer.x, inner.bottom(), outer.width, outer.bottom() - inner.bottom()},
          {outer.x, inner.y, inner.x - outer.x, inner.height},
          {inner.right(), inner.y, outer.right() - inner.right(), inner.height}};
}

// `bitmap`, upright under `mapping`, as Cairo would compose it; false, drawing nothing, where
// pixman's numbers cannot hold the mapping, as for a picture shrunk to a speck.
bool composeMapped(const Blit& blit, const Bitmap& bitmap, const Mapping& mapping,
                   pixman_image_t* mask) {
  const auto width = static_cast<double>(bitmap.width);
  const auto height = static_cast<double>(bitmap.height);
  // The filter blends the edge with what lies half a pixel of the picture beyond it.
  const Rect exact = mapping.toScreen.map(Rect{0, 0, width, height});
  const Rect reach = Rect{exact.x - 1, exact.y - 1, exact.width + 2, exact.height + 2}.outward();
  // Pixman maps each pixel of the screen, counted from the reach's corner, into the picture, in
  // 16.16 fixed point.
  const Matrix toSource = mapping.toScreen.inverted() * Matrix{1, 0, 0, 1, reach.x, reach.y};
  constexpr double kLargest = 32767;
  if (std::max({std::abs(toSource.a), std::abs(toSource.d), std::abs(toSource.tx),
                std::abs(toSource.ty)}) > kLargest) {
    return false;
  }
  const auto fixed = [](double value) {
    return static_cast<pixman_fixed_t>(std::lround(value * 65536));
  };
  pixman_transform_t transform;
  pixman_transform_init_identity(&transform);
  transform.matrix[0][0] = fixed(toSource.a);
  transform.matrix[0][2] = fixed(toSource.tx);
  transform.matrix[1][1] = fixed(toSource.d);
  transform.matrix[1][2] = fixed(toSource.ty);
  const ImagePtr source = imageOf(bitmap);
  pixman_image_set_transform(source.get(), &transform);
  pixman_image_set_filter(
      source.get(), mapping.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
  // Within the picture, a pixel from beyond every edge, pixman takes its quickest way; along the
  // edges, where it blends with nothing, a slower one.
  const Rect inner = mapping.toScreen.map(Rect{1, 1, width - 2, height - 2}).inward();
  std::vector<Rect> parts = around(reach, inner);
  if (!inner.empty()) parts.push_back(inner);
  for (const Rect& part : parts) {
    if (!part.empty()) compose(blit, source.get(), mask, part, Point{reach.x, reach.y});
  }
  return true;
}

}  // namespace

bool blitSprite(const Blit& blit, const Sprite& sprite, const Matrix& matrix) {
  if (matrix.b != 0 || matrix.c != 0) return false;
  const Bitmap& bitmap = *sprite.bitmap;
  const ImagePtr mask =
      blit.alpha < 1 ? solidOf({}, blit.alpha) : ImagePtr{nullptr, pixman_image_unref};
  if (const std::optional<Slicing>& slicing = sprite.slicing) {
    // The painter slices only what lands on whole pixels at its own size.
    const Rect area = matrix.map(sprite.rect);
    if (matrix.a <= 0 || matrix.d <= 0 || !atOwnSize(area, slicing->width, slicing->height))
      return false;
    composeSliced(blit, bitmap, *slicing, mask.get(), {std::round(area.x), std::round(area.y)});
    return true;
  }
  const Mapping mapping = mappingOf(sprite, matrix, blit.alpha);
  const Matrix& toScreen = mapping.toScreen;
  if (toScreen.a != 1 || toScreen.d != 1) {
    return composeMapped(blit, bitmap, mapping, mask.get());
  }
  const ImagePtr source = imageOf(bitmap);
  compose(blit, source.get(), mask.get(),
          {toScreen.tx, toScreen.ty, static_cast<double>(bitmap.width),
           static_cast<double>(bitmap.height)});
  return true;
}

void fillRect(const Blit& blit, const Rect& rect, Color color) {
  if (color.a < 255 || blit.alpha < 1 || blit.additive) {
    const ImagePtr source = solidOf(color, blit.alpha);
    return compose(blit, source.get(), nullptr, rect);
  }
  // An opaque colour only replaces what is there, which a plain fill does fastest.
  Bitmap& screen = blit.screen;
  const std::uint32_t pixel =
      0xff000000U | std::uint32_t{color.r} << 16 | std::uint32_t{color.g} << 8 | color.b;
  for (const Rect& piece : blit.pieces) {
    const Rect part = piece.intersected(rect);
    if (part.empty()) continue;
    pixman_fill(screen.pixels.data(), screen.width, 32, static_cast<int>(part.x),
                static_cast<int>(part.y), static_cast<int>(part.width),
                static_cast<int>(part.height), pixel);
  }
}

void copyPieces(const Blit& blit, const Bitmap& from) {
  Bitmap& screen = blit.screen;
  for (const Rect& piece : blit.pieces) {
    const auto width = static_cast<std::ptrdiff_t>(piece.width);
    for (int y = static_cast<int>(piece.y); y < static_cast<int>(piece.bottom()); ++y) {
      const auto start = static_cast<std::ptrdiff_t>(y) * from.width + static_cast<int>(piece.x);
      std::copy_n(from.pixels.begin() + start, width, screen.pixels.begin() + start);
    }
  }
}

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

Mapping mappingOf(const Sprite& sprite, const Matrix& matrix, double alpha) {
  const Bitmap& bitmap = *sprite.bitmap;
  const Rect area = matrix.map(sprite.rect);
  // A picture at its own size goes onto whole pixels: a plain blit, and as sharp as it was baked.
  const bool level = matrix.b == 0 && matrix.c == 0 && matrix.d > 0;
  if (level && atOwnSize(area, bitmap.width, bitmap.height)) {
    const bool mirrored = matrix.a < 0;
    return {{mirrored ? -1.0 : 1.0, 0, 0, 1, std::round(area.x) + (mirrored ? bitmap.width : 0),
             std::round(area.y)},
            false};
  }
  return {matrix * Matrix{sprite.rect.width / bitmap.width, 0, 0,
                          sprite.rect.height / bitmap.height, sprite.rect.x, sprite.rect.y},
          level || smoothWhenTurned(alpha, bitmap)};
}

void drawSprite(const Canvas& canvas, const Sprite& sprite, const Matrix& matrix, double alpha) {
  const Mapping mapping = mappingOf(sprite, matrix, alpha);
  transform(canvas, mapping.toScreen);
  cairo_set_source_surface(canvas, surfaceOf(*sprite.bitmap).get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(canvas),
                           mapping.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_paint_with_alpha(canvas, alpha);
}

}  // namespace fm
