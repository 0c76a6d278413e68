#include "platform/render/decoder.h"

#include <turbojpeg.h>
#include <webp/decode.h>

#include <algorithm>
#include <cmath>

#include "platform/render/canvas.h"
#include "platform/render/jpeg_markers.h"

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

// Each scan of a progressive JPEG passes over all of its blocks again, however little it brings,
// and the decoder has no limit of its own: a picture of the largest size takes about half a
// millisecond a scan on top of some 50 ms. Real pictures have at most ten; each band counts apart,
// as its scans pass over its own rows only.
constexpr std::size_t kMostScans = 32;
// Tables and notes between the scans cost a little each.
constexpr std::size_t kMostSegments = 4 * kMostScans;

// How much dearer a byte of a file is to decode than one of a plain JPEG, by the kind of file. A
// lossy WebP's densest bytes take some ten times as long; a JPEG decoded in several passes or
// coded arithmetically, up to five times.
constexpr std::size_t kLossyWebpWeight = 12;
constexpr std::size_t kJpegOfPassesWeight = 5;

// Whatever its file, each pixel of a picture costs something to decode and to fill, about as
// much as half a byte of a plain JPEG's file.
std::size_t pixelCost(int width, int height) { return std::size_t{1} * width * height / 2; }

// The cost of `jpeg`'s file in bytes of a plain one, or nothing where its scans and segments alone
// would cost too much.
std::optional<std::size_t> jpegCost(std::string_view jpeg) {
  const std::vector<std::string_view> pieces = jpegPieces(jpeg);
  const auto scans = std::ranges::count_if(
      pieces, [](std::string_view piece) { return piece.starts_with("\xff\xda"); });
  // Beside its start and its end.
  if (pieces.empty() || pieces.size() > kMostSegments + 2 ||
      static_cast<std::size_t>(scans) > kMostScans) {
    return std::nullopt;
  }
  // Only the frames of a baseline or extended JPEG decode in one pass with Huffman codes.
  const bool plain = std::ranges::any_of(pieces, [](std::string_view piece) {
    return piece.starts_with("\xff\xc0") || piece.starts_with("\xff\xc1");
  });
  return jpeg.size() * (plain ? 1 : kJpegOfPassesWeight);
}

using DecoderPtr = std::unique_ptr<void, int (*)(tjhandle)>;

const std::uint8_t* bytesOf(std::string_view bytes) {
  return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

struct Jpeg {
  std::string_view bytes;
  int width = 0;
  int height = 0;
  bool grey = false;
  std::size_t cost = 0;
};

// The JPEGs of a file, one after the other, as their headers describe them. Empty where any is
// damaged.
std::vector<Jpeg> jpegsIn(std::string_view bytes) {
  // 64 bands and their alpha: bands of fewer than a screenful's 1080 / 64 rows would only add
  // headers.
  constexpr std::size_t kMostJpegs = 128;
  const DecoderPtr decoder(tjInitDecompress(), tjDestroy);
  std::vector<Jpeg> jpegs;
  while (!bytes.empty()) {
    if (jpegs.size() == kMostJpegs) return {};
    const std::size_t endAndStart = bytes.find("\xff\xd9\xff\xd8");
    const std::string_view one =
        bytes.substr(0, endAndStart == std::string_view::npos ? bytes.size() : endAndStart + 2);
    Jpeg jpeg{one};
    int sampling = 0;
    int colours = 0;
    const std::optional<std::size_t> cost = jpegCost(one);
    if (!cost || tjDecompressHeader3(decoder.get(), bytesOf(one), one.size(), &jpeg.width,
                                     &jpeg.height, &sampling, &colours) != 0) {
      return {};
    }
    jpeg.grey = sampling == TJSAMP_GRAY;
    jpeg.cost = *cost;
    jpegs.push_back(jpeg);
    bytes.remove_prefix(one.size());
  }
  return jpegs;
}

// How many of `jpegs` are colour: the first, and those after it up to the first grey one.
std::size_t colourBandsIn(const std::vector<Jpeg>& jpegs) {
  if (jpegs.empty()) return 0;
  const auto alpha = std::ranges::find_if(std::next(jpegs.begin()), jpegs.end(), &Jpeg::grey);
  return static_cast<std::size_t>(alpha - jpegs.begin());
}

// Whether the grey JPEGs after the colour bands fit them band for band, and all is one width.
bool bandsFit(const std::vector<Jpeg>& jpegs, std::size_t colours) {
  const std::size_t alphas = jpegs.size() - colours;
  if (alphas != 0 && alphas != colours) return false;
  for (std::size_t index = 0; index < jpegs.size(); ++index) {
    const Jpeg& colour = jpegs[index % colours];
    if (jpegs[index].width != jpegs[0].width || jpegs[index].height != colour.height ||
        (index >= colours && !jpegs[index].grey)) {
      return false;
    }
  }
  return true;
}

std::optional<Bitmap> decodeWebp(std::string_view bytes, Point scale) {
  const auto* data = bytesOf(bytes);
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
  // Pictures are decoded side by side already, and a thread of the decoder's own would be started
  // anew for each one.
  config.options.use_threads = 0;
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

// Gives the rows of `bitmap` from `row` on the alpha that the grey JPEG `bytes` holds.
bool addAlpha(tjhandle decoder, std::string_view bytes, Bitmap& bitmap, int row, int rows) {
  const std::size_t first = static_cast<std::size_t>(row) * bitmap.width;
  std::pmr::vector<std::uint8_t> alpha(static_cast<std::size_t>(rows) * bitmap.width);
  if (tjDecompress2(decoder, bytesOf(bytes), bytes.size(), alpha.data(), bitmap.width, 0, rows,
                    TJPF_GRAY, 0) != 0) {
    return false;
  }
  for (std::size_t index = 0; index < alpha.size(); ++index) {
    // Compression may have lifted a colour over its alpha, which would show as a light fringe.
    const std::uint32_t a = alpha[index];
    std::uint32_t& pixel = bitmap.pixels[first + index];
    pixel = a << 24 | std::min(pixel >> 16 & 255, a) << 16 | std::min(pixel >> 8 & 255, a) << 8 |
            std::min(pixel & 255, a);
  }
  return true;
}

}  // namespace

std::optional<PictureDecoding> PictureDecoding::of(std::string_view bytes, Point scale) {
  PictureDecoding decoding(bytes, scale);
  decoding.decoded_.assign(1, 0);
  if (!isJpeg(bytes)) {
    WebPBitstreamFeatures features{};
    // The stage shows still pictures only, so an animation is refused before any of its frames.
    if (WebPGetFeatures(bytesOf(bytes), bytes.size(), &features) != VP8_STATUS_OK ||
        features.has_animation != 0 || !sizeAllowed(features.width, features.height)) {
      return std::nullopt;
    }
    // A lossless one decodes about as fast as a plain JPEG.
    decoding.cost_ = bytes.size() * (features.format == 2 ? 1 : kLossyWebpWeight) +
                     pixelCost(features.width, features.height);
    if (decoding.cost_ > kMostCost) return std::nullopt;
    decoding.width_ = static_cast<int>(std::max(1.0, std::round(features.width * scale.x)));
    decoding.height_ = static_cast<int>(std::max(1.0, std::round(features.height * scale.y)));
    return decoding;
  }
  const std::vector<Jpeg> jpegs = jpegsIn(bytes);
  if (jpegs.empty()) return std::nullopt;
  const std::size_t colours = colourBandsIn(jpegs);
  int ownHeight = 0;
  for (std::size_t band = 0; band < colours; ++band) ownHeight += jpegs[band].height;
  const int ownWidth = jpegs[0].width;
  decoding.cost_ = pixelCost(ownWidth, ownHeight);
  for (const Jpeg& jpeg : jpegs) decoding.cost_ += jpeg.cost;
  if (!bandsFit(jpegs, colours) || !sizeAllowed(ownWidth, ownHeight) ||
      decoding.cost_ > kMostCost) {
    return std::nullopt;
  }
  const double width = std::max(1.0, std::round(ownWidth * scale.x));
  const double height = std::max(1.0, std::round(ownHeight * scale.y));
  if (width * height > kMostPixels) return std::nullopt;
  decoding.width_ = static_cast<int>(width);
  decoding.height_ = static_cast<int>(height);

  // The decoder shrinks by halves, which leaves a step small enough for a bilinear filter.
  tjscalingfactor shrink{1, 1};
  while (shrink.denom < 8 && std::max(scale.x, scale.y) * shrink.denom * 2 < 1.001)
    shrink.denom *= 2;
  int rows = 0;
  for (std::size_t band = 0; band < colours; ++band) {
    const int bandRows = TJSCALED(jpegs[band].height, shrink);
    decoding.bands_.push_back({jpegs[band].bytes,
                               colours < jpegs.size() ? jpegs[colours + band].bytes : "", rows,
                               bandRows});
    rows += bandRows;
  }
  decoding.bitmapWidth_ = TJSCALED(ownWidth, shrink);
  decoding.bitmapRows_ = rows;
  decoding.decoded_.assign(colours, 0);
  return decoding;
}

std::size_t PictureDecoding::partBytes(std::size_t part) const {
  if (bands_.empty()) return bytes_.size();
  return bands_[part].colour.size() + bands_[part].alpha.size();
}

void PictureDecoding::allocate() {
  if (bands_.empty()) return;
  bitmap_ = Bitmap(bitmapWidth_, bitmapRows_);
  bitmap_.opaque = std::ranges::all_of(bands_, [](const Band& band) { return band.alpha.empty(); });
}

void PictureDecoding::decode(std::size_t part) {
  if (bands_.empty()) {
    webp_ = decodeWebp(bytes_, scale_);
    decoded_[part] = webp_.has_value();
  } else {
    decoded_[part] = decodeBand(bands_[part]);
  }
}

bool PictureDecoding::decodeBand(const Band& band) {
  const DecoderPtr decoder(tjInitDecompress(), tjDestroy);
  auto* pixels = reinterpret_cast<std::uint8_t*>(
      &bitmap_.pixels[static_cast<std::size_t>(band.row) * bitmap_.width]);
  if (tjDecompress2(decoder.get(), bytesOf(band.colour), band.colour.size(), pixels, bitmap_.width,
                    0, band.rows, TJPF_BGRA, 0) != 0) {
    return false;
  }
  return band.alpha.empty() || addAlpha(decoder.get(), band.alpha, bitmap_, band.row, band.rows);
}

std::optional<Bitmap> PictureDecoding::finish() {
  if (std::ranges::count(decoded_, 0) > 0) return std::nullopt;
  if (bands_.empty()) return std::move(webp_);
  if (bitmap_.width == width_ && bitmap_.height == height_) return std::move(bitmap_);
  return resized(bitmap_, width_, height_);
}

std::optional<Bitmap> decodePicture(std::string_view bytes, Point scale) {
  std::optional<PictureDecoding> decoding = PictureDecoding::of(bytes, scale);
  if (!decoding) return std::nullopt;
  decoding->allocate();
  for (std::size_t part = 0; part < decoding->parts(); ++part) decoding->decode(part);
  return decoding->finish();
}

bool isOpaquePicture(std::string_view bytes) {
  if (isJpeg(bytes)) {
    const std::vector<Jpeg> jpegs = jpegsIn(bytes);
    return colourBandsIn(jpegs) == jpegs.size();
  }
  WebPBitstreamFeatures features{};
  WebPGetFeatures(bytesOf(bytes), bytes.size(), &features);
  return features.has_alpha == 0;
}

}  // namespace fm
