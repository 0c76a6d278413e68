#pragma once

#include <cairo.h>

#include <memory>

#include "platform/render/bitmap.h"

namespace fm {

using SurfacePtr = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;

// Cairo's view of `bitmap`, which must outlive it.
inline SurfacePtr surfaceOf(const Bitmap& bitmap) {
  // Cairo has no type for pixels that it only reads.
  auto* bytes = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
  return {cairo_image_surface_create_for_data(
              bytes, bitmap.opaque ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, bitmap.width,
              bitmap.height, bitmap.width * 4),
          cairo_surface_destroy};
}

// A Cairo context that draws into a bitmap.
class Canvas {
 public:
  explicit Canvas(Bitmap& bitmap)
      : context_(cairo_create(surfaceOf(bitmap).get()), cairo_destroy) {}

  operator cairo_t*() const { return context_.get(); }

  void setColor(Color color, double alpha = 1) const {
    cairo_set_source_rgba(*this, color.r / 255.0, color.g / 255.0, color.b / 255.0,
                          color.a / 255.0 * alpha);
  }
  void rectangle(const Rect& rect) const {
    cairo_rectangle(*this, rect.x, rect.y, rect.width, rect.height);
  }

 private:
  std::unique_ptr<cairo_t, void (*)(cairo_t*)> context_;
};

}  // namespace fm
