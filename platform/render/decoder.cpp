#include "platform/render/decoder.h"

#include <turbojpeg.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>

#include "platform/render/canvas.h"

namespace fm {
namespace {

// Of the picture in its file: the largest that the stage shows, its 800 x 450 units baked at 2.4.
constexpr double kLargestPicture = 1920.0 * 1080;
// Of the decoded bitmap, which a large display stretches further.
constexpr double kMostPixels = 32e6;

// Read from the header, before any pixel is decoded.
bool sizeAllowed(int width, int height) {
  return width > 0 && height > 0 && 1.0 * width * height <= kLargestPicture;
}

bool isJpeg(std::string_view bytes) { return bytes.starts_with("\xff\xd8"); }

// The JPEG that follows the first, if any.
std::string_view alphaJpegIn(std::string_view bytes) {
  const std::size_t endAndStartMarks = bytes.find("\xff\xd9\xff\xd8");
  return endAndStartMarks == std::string_view::npos ? "" : bytes.substr(endAndStartMarks + 2);
}

std::optional<Bitmap> decodeWebp(std::string_view bytes, Point scale) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  WebPDecoderConfig config;
  if (!WebPInitDecoderConfig(&config)) return std::nullopt;
  if (WebPGetFeatures(data, bytes.size(), &config.input) != VP8_STATUS_OK ||
      !sizeAllowed(config.input.width, config.input.height)) {
    return std::nullopt;
  }
  const double width = std::max(1.0, std::round(config.input.width * scale.x));
  const double height = std::max(1.0, std::round(config.input.height * scale.y));
  if (width * height > kMostPixels) return std::nullopt;

  Bitmap bitmap(static_cast<int>(width), static_cast<int>(height));
  bitmap.opaque = config.input.has_alpha == 0;
  config.options.use_threads = 1;
  config.options.use_scaling = width != config.input.width || height != config.input.height;
  config.options.scaled_width = bitmap.width;
  config.options.scaled_height = bitmap.height;
  config.output.colorspace = MODE_bgrA;
  config.output.is_external_memory = 1;
  config.output.u.RGBA = {reinterpret_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width * 4,
                          bitmap.pixels.size() * 4};
  if (WebPDecode(data, bytes.size(), &config) != VP8_STATUS_OK) return std::nullopt;
  return bitmap;
}

Bitmap resized(const Bitmap& source, double width, double height) {
  Bitmap result(static_cast<int>(width), static_cast<int>(height));
  result.opaque = source.opaque;
  const Canvas canvas(result);
  cairo_scale(canvas, width / source.width, height / source.height);
  cairo_set_source_surface(canvas, surfaceOf(source).get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(canvas), CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(cairo_get_source(canvas), CAIRO_EXTEND_PAD);
  cairo_paint(canvas);
  return result;
}

// Gives `bitmap` the alpha that the grey JPEG `bytes` holds, which is of the colours' own size.
bool addAlpha(tjhandle decoder, std::string_view bytes, int ownWidth, int ownHeight,
              Bitmap& bitmap) {
  int width = 0;
  int height = 0;
  int unused = 0;
  if (tjDecompressHeader3(decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                          bytes.size(), &width, &height, &unused, &unused) != 0 ||
      width != ownWidth || height != ownHeight) {
    return false;
  }
  std::pmr::vector<std::uint8_t> alpha(bitmap.pixels.size());
  if (tjDecompress2(decoder, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                    alpha.data(), bitmap.width, 0, bitmap.height, TJPF_GRAY, 0) != 0) {
    return false;
  }
  bitmap.opaque = false;
  for (std::size_t index = 0; index < alpha.size(); ++index) {
    // Compression may have lifted a colour over its alpha, which would show as a light fringe.
    const std::uint32_t a = alpha[index];
    std::uint32_t& pixel = bitmap.pixels[index];
    pixel = a << 24 | std::min(pixel >> 16 & 255, a) << 16 | std::min(pixel >> 8 & 255, a) << 8 |
            std::min(pixel & 255, a);
  }
  return true;
}

std::optional<Bitmap> decodeJpeg(std::string_view bytes, Point scale) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::unique_ptr<void, int (*)(tjhandle)> decoder(tjInitDecompress(), tjDestroy);
  int ownWidth = 0;
  int ownHeight = 0;
  int unused = 0;
  if (tjDecompressHeader3(decoder.get(), data, bytes.size(), &ownWidth, &ownHeight, &unused,
                          &unused) != 0 ||
      !sizeAllowed(ownWidth, ownHeight)) {
    return std::nullopt;
  }
  const double width = std::max(1.0, std::round(ownWidth * scale.x));
  const double height = std::max(1.0, std::round(ownHeight * scale.y));
  if (width * height > kMostPixels) return std::nullopt;

  // The decoder shrinks by halves, which leaves a step small enough for a bilinear filter.
  tjscalingfactor shrink{1, 1};
  while (shrink.denom < 8 && std::max(scale.x, scale.y) * shrink.denom * 2 < 1.001)
    shrink.denom *= 2;
  Bitmap bitmap(TJSCALED(ownWidth, shrink), TJSCALED(ownHeight, shrink));
  bitmap.opaque = true;
  if (tjDecompress2(decoder.get(), data, bytes.size(),
                    reinterpret_cast<std::uint8_t*>(bitmap.pixels.data()), bitmap.width, 0,
                    bitmap.height, TJPF_BGRA, 0) != 0) {
    return std::nullopt;
  }
  const std::string_view alpha = alphaJpegIn(bytes);
  if (!alpha.empty() && !addAlpha(decoder.get(), alpha, ownWidth, ownHeight, bitmap)) {
    return std::nullopt;
  }
  if (bitmap.width == width && bitmap.height == height) return bitmap;
  return resized(bitmap, width, height);
}

}  // namespace

bool isOpaquePicture(std::string_view bytes) {
  if (isJpeg(bytes)) return alphaJpegIn(bytes).empty();
  WebPBitstreamFeatures features{};
  WebPGetFeatures(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &features);
  return features.has_alpha == 0;
}

std::optional<Bitmap> decodePicture(std::string_view bytes, Point scale) {
  return isJpeg(bytes) ? decodeJpeg(bytes, scale) : decodeWebp(bytes, scale);
}

}  // namespace fm
