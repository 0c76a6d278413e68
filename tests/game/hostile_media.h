#pragma once

// Pictures and symbols that cost far more to decode or to parse than their sizes tell, for the
// hostile packages.

#include <turbojpeg.h>
#include <webp/encode.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "platform/render/decoder.h"
#include "platform/render/jpeg_markers.h"

namespace fm {

// A grey 1920 x 1080 progressive JPEG whose smallest scan, a dozen bytes, comes `scans` times.
inline std::string rescannedJpeg(int scans) {
  constexpr int kWidth = 1920;
  constexpr int kHeight = 1080;
  const std::vector<unsigned char> grey(std::size_t{3} * kWidth * kHeight, 128);
  const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  tjCompress2(encoder.get(), grey.data(), kWidth, 0, kHeight, TJPF_RGB, &bytes, &size, TJSAMP_420,
              90, TJFLAG_PROGRESSIVE);
  const std::string jpeg(reinterpret_cast<const char*>(bytes), size);
  tjFree(bytes);
  std::vector<std::string_view> scansOf;
  for (const std::string_view piece : jpegPieces(jpeg)) {
    if (piece.starts_with("\xff\xda")) scansOf.push_back(piece);
  }
  const std::string_view smallest = *std::ranges::min_element(scansOf, {}, &std::string_view::size);
  std::string made = jpeg.substr(0, jpeg.size() - 2);
  for (int scan = 0; scan < scans; ++scan) made += smallest;
  return made + "\xff\xd9";
}

// What a picture of 1920 x 1080 may cost to decode beside its pixels, in bytes of a plain JPEG.
inline constexpr std::size_t kScreenfulsFileCost =
    PictureDecoding::kMostCost - std::size_t{1920} * 1080 / 2;

// A screenful of one colour, which packs into a few hundred bytes.
inline std::string blankWebp() {
  const std::vector<std::uint8_t> pixels(std::size_t{3} * 1920 * 1080, 40);
  std::uint8_t* bytes = nullptr;
  const std::size_t size = WebPEncodeLosslessRGB(pixels.data(), 1920, 1080, 1920 * 3, &bytes);
  std::string webp(reinterpret_cast<const char*>(bytes), size);
  WebPFree(bytes);
  return webp;
}

// A screenful of random pixels in runs of `run` alike, as dear to decode as a picture of its size
// gets, whatever its coding.
inline std::vector<std::uint8_t> noise(int run) {
  constexpr std::size_t kPixels = std::size_t{1920} * 1080;
  std::mt19937 random(11);
  std::vector<std::uint8_t> pixels(3 * kPixels);
  for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
    for (std::size_t colour = 0; colour < 3; ++colour) {
      pixels[3 * pixel + colour] =
          pixel % run != 0 ? pixels[3 * (pixel - 1) + colour] : static_cast<std::uint8_t>(random());
    }
  }
  return pixels;
}

inline std::string noisyWebp(int run, int quality) {
  std::uint8_t* bytes = nullptr;
  const std::size_t size =
      WebPEncodeRGB(noise(run).data(), 1920, 1080, 1920 * 3, static_cast<float>(quality), &bytes);
  std::string webp(reinterpret_cast<const char*>(bytes), size);
  WebPFree(bytes);
  return webp;
}

inline std::string noisyJpeg(int run, int quality, bool progressive) {
  const std::unique_ptr<void, int (*)(tjhandle)> encoder(tjInitCompress(), tjDestroy);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  tjCompress2(encoder.get(), noise(run).data(), 1920, 0, 1080, TJPF_RGB, &bytes, &size, TJSAMP_444,
              quality, progressive ? TJFLAG_PROGRESSIVE : 0);
  std::string jpeg(reinterpret_cast<const char*>(bytes), size);
  tjFree(bytes);
  return jpeg;
}

// What `make` gives at the highest quality whose file is at most `most` bytes.
template <class Make>
std::string densestWithin(std::size_t most, const Make& make) {
  std::string made;
  for (int quality = 100; quality > 0; quality -= 5) {
    made = make(quality);
    if (made.size() <= most) break;
  }
  return made;
}

// A small WebP on a canvas of `width` x `height`: as it is for no `frames`, otherwise as that many
// frames of an animation.
inline std::string webpOnCanvas(int frames, int width, int height) {
  const std::vector<std::uint8_t> pixels(std::size_t{3} * 16 * 16, 90);
  std::uint8_t* bytes = nullptr;
  const std::size_t size = WebPEncodeRGB(pixels.data(), 16, 16, 16 * 3, 80, &bytes);
  const std::string picture(reinterpret_cast<const char*>(bytes) + 12, size - 12);
  WebPFree(bytes);
  const auto little = [](std::size_t value, int count) {
    std::string spelled;
    for (int byte = 0; byte < count; ++byte) spelled += static_cast<char>(value >> (8 * byte));
    return spelled;
  };
  const auto chunk = [&](std::string_view tag, const std::string& body) {
    return std::string(tag) + little(body.size(), 4) + body + std::string(body.size() % 2, '\0');
  };
  const int animated = frames > 0 ? 2 : 0;
  std::string body =
      chunk("VP8X", little(animated, 4) + little(width - 1, 3) + little(height - 1, 3));
  if (frames == 0) body += picture;
  if (frames > 0) body += chunk("ANIM", std::string(6, '\0'));
  const std::string frame = std::string(6, '\0') + little(15, 3) + little(15, 3) + little(40, 3) +
                            std::string(1, '\0') + picture;
  for (int each = 0; each < frames; ++each) body += chunk("ANMF", frame);
  return "RIFF" + little(body.size() + 4, 4) + "WEBP" + body;
}

// A symbol padded to `size` bytes with space of every kind, which packs no tighter than four to
// one. A bad one is refused by the parser once it has read it all.
inline std::string spacedSymbol(std::size_t size, bool bad) {
  std::string symbol = bad ? R"({"children": [{"on": "x"}])" : R"({"children": [])";
  std::mt19937 random(7);
  while (symbol.size() + 1 < size) symbol += " \t\r\n"[random() % 4];
  return symbol + "}";
}

}  // namespace fm
