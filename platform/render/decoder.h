#pragma once

#include "platform/render/bitmap.h"

namespace fm {

// A WebP or JPEG file at `scale` times its own size, decoded in parts that may run side by side.
// A large JPEG comes in bands, each a JPEG of its own, one below the other; grey JPEGs after them
// are their alpha, band for band, which the colours have multiplied in. Every other picture is
// one part.
class PictureDecoding {
 public:
  // Reads the headers only: nothing for a damaged file or one that claims to be absurdly large.
  // It keeps a view of `bytes`, which must stay where they are until `finish`.
  static std::optional<PictureDecoding> of(std::string_view bytes, Point scale);

  // What decoding it costs, in bytes of a file that decodes as fast as a plain JPEG does, with
  // its pixels.
  std::size_t cost() const { return cost_; }
  // A picture that costs more is refused at its headers: on one core of a current machine, the
  // densest that passes decodes in some 60 ms, however its file is made.
  static constexpr std::size_t kMostCost = std::size_t{5} << 20;

  std::size_t parts() const { return bands_.empty() ? 1 : bands_.size(); }
  // The bytes of the file that `part` decodes, which its work grows with.
  std::size_t partBytes(std::size_t part) const;
  // Of the picture that it makes.
  std::size_t bytes() const { return std::size_t{4} * width_ * height_; }
  // Makes room for the pixels: once, on any thread, before any part is decoded. A screenful of
  // fresh memory takes a while to fill, which belongs with the decoding rather than the headers.
  void allocate();
  // Each part once, in any order, on any thread.
  void decode(std::size_t part);
  // Once every part is decoded: the picture, or nothing where a part was damaged.
  std::optional<Bitmap> finish();

 private:
  struct Band {
    std::string_view colour;
    std::string_view alpha;  // empty for an opaque picture
    int row = 0;             // where it begins in `bitmap_`
    int rows = 0;
  };

  PictureDecoding(std::string_view bytes, Point scale) : bytes_(bytes), scale_(scale) {}
  bool decodeBand(const Band& band);

  std::string_view bytes_;
  Point scale_;
  std::vector<Band> bands_;  // none for a WebP
  Bitmap bitmap_;
  int bitmapWidth_ = 0;  // as the JPEG decoder makes it
  int bitmapRows_ = 0;
  std::optional<Bitmap> webp_;
  std::size_t cost_ = 0;
  int width_ = 0;  // asked for, which a JPEG may reach only by a stretch after decoding
  int height_ = 0;
  std::vector<char> decoded_;  // by part; apart, so that parts decoded side by side never share one
};

// All parts of the picture, one after the other.
std::optional<Bitmap> decodePicture(std::string_view bytes, Point scale);
bool isOpaquePicture(std::string_view bytes);

}  // namespace fm
