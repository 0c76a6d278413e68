/*
 * Turns one fuzzer input into a media file: the leading kShapingBytes are choices, and the rest is
 * a file to be altered as they say. When the first choice is a multiple of four, the file passes
 * as it is. Otherwise it is cut into pieces that are rewritten, repeated or dropped, and WebP
 * sizes and Ogg check sums are made to fit again, so that decoders get past them. A file with too
 * few pieces comes back unchanged, and the same input gives the same file.
 */
#include "tools/fuzz/shaped_media.h"

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render/jpeg_markers.h"
#include "tools/fuzz/ogg_pages.h"

namespace fm::fuzz {
namespace {

using Choices = std::array<unsigned, kShapingBytes>;

// Choices that the input is too short to give stay 0, and the cast keeps the others within 0 to
// 255.
Choices choicesOf(std::string_view bytes) {
  Choices choices{};
  for (std::size_t index = 0; index < choices.size() && index < bytes.size(); ++index) {
    choices[index] = static_cast<unsigned char>(bytes[index]);
  }
  return choices;
}

// Takes at most 4 bytes, as a wider shift of 32 bits is undefined. Higher bytes are cut off: 100
// in 3 bytes is 64 00 00 in hex.
std::string littleEndian(std::uint32_t value, int bytes) {
  std::string spelled;
  for (int byte = 0; byte < bytes; ++byte) spelled += static_cast<char>(value >> (8 * byte) & 255);
  return spelled;
}

std::string repeated(std::string_view piece, unsigned times) {
  std::string whole;
  for (unsigned time = 0; time < times; ++time) whole += piece;
  return whole;
}

// A scan repeated or a segment dropped, the frame's size rewritten, and the whole stacked as bands.
std::string shapedJpeg(const Choices& choices, std::string_view jpeg) {
  const std::vector<std::string_view> pieces = jpegPieces(jpeg);
  // With fewer than three there is no inner piece to choose, and the remainder below would have no
  // valid divisor.
  if (pieces.size() < 3) return std::string(jpeg);
  std::string shaped;
  // The first and last pieces are never chosen: with 10 pieces, a choice of 20 gives 1 + 20 % 8 =
  // 5.
  const std::size_t chosen = 1 + choices[1] % (pieces.size() - 2);
  for (std::size_t index = 0; index < pieces.size(); ++index) {
    std::string piece(pieces[index]);
    const bool frame = piece.size() >= 9 && (piece[1] == '\xc0' || piece[1] == '\xc2');
    if (frame && (choices[3] & 1) != 0) {
      // Height, then width, each 32 times its choice with the high byte first: 100 becomes 12 and
      // 128, which is 3200. The most is 8160.
      piece.replace(5, 4,
                    {static_cast<char>(choices[4] >> 3), static_cast<char>(choices[4] << 5),
                     static_cast<char>(choices[5] >> 3), static_cast<char>(choices[5] << 5)});
    }
    if (index != chosen) {
      shaped += piece;
    } else if ((choices[3] & 2) == 0) {
      shaped += repeated(piece, 1 + choices[2] % 64);
    }
  }
  return repeated(shaped, 1 + choices[6] % 3);
}

// The chunks of a RIFF file after its form type, as they come.
std::vector<std::string_view> chunksOf(std::string_view riff) {
  std::vector<std::string_view> chunks;
  for (std::size_t at = 12; at + 8 <= riff.size();) {
    std::uint32_t size = 0;
    for (int byte = 3; byte >= 0; --byte)
      size = size << 8 | static_cast<unsigned char>(riff[at + 4 + byte]);
    // An odd body is followed by a padding byte that its size leaves out: size 5 takes 8 + 5 + 1 =
    // 14 bytes.
    const std::size_t whole = 8 + std::size_t{size} + (size & 1);
    if (at + whole > riff.size()) break;
    chunks.push_back(riff.substr(at, whole));
    at += whole;
  }
  return chunks;
}

std::string chunk(std::string_view tag, std::string_view body) {
  std::string made = std::string(tag) + littleEndian(body.size(), 4) + std::string(body);
  if (body.size() % 2 != 0) made += '\0';
  return made;
}

// The picture's chunks behind an extended header whose canvas the choices give, perhaps as the
// frames of an animation, among chunks that no decoder knows.
std::string shapedWebp(const Choices& choices, std::string_view webp) {
  std::string picture;
  for (const std::string_view each : chunksOf(webp)) {
    // The old extended header is left out, as the choices may put a new one in front.
    if (!each.starts_with("VP8X")) picture += each;
  }
  if (picture.empty()) return std::string(webp);
  const unsigned flags = choices[1];
  std::string body;
  if ((flags & 4) != 0) body += repeated(chunk("JUNK", ""), choices[6] * 16U);
  if ((flags & 2) != 0) {
    body += chunk("ANIM", std::string(6, '\0'));
    // Position, size less one, duration and flags, 16 bytes in all. A choice of 10 stores 80,
    // which means 81 pixels, the same as the canvas below.
    const std::string frame = std::string(6, '\0') + littleEndian(choices[2] * 8U, 3) +
                              littleEndian(choices[3] * 8U, 3) + littleEndian(100, 3) + '\0';
    body += repeated(chunk("ANMF", frame + picture), 1 + choices[4] % 32);
  } else {
    body += picture;
  }
  if ((flags & 1) != 0) {
    // The mask drops bits 1 and 4, which only steer this function. Bit 2 stays: it is the format's
    // animation flag, so header and body agree.
    const std::string canvas = littleEndian(flags & 0x3a, 4) + littleEndian(choices[2] * 8U, 3) +
                               littleEndian(choices[3] * 8U, 3);
    body = chunk("VP8X", canvas) + body;
  }
  return "RIFF" + littleEndian(body.size() + 4, 4) + "WEBP" + body;
}

// Never changes a page's length, which its segment table gives; bytes that would not fit are not
// written at all.
void overwrite(std::string& page, std::size_t at, std::string_view bytes) {
  if (at + bytes.size() <= page.size()) page.replace(at, bytes.size(), bytes);
}

// The headers' channels, rate and comments rewritten, a page repeated, and the stream chained to
// copies of itself under other serial numbers.
std::string shapedOgg(const Choices& choices, std::string_view ogg) {
  std::vector<std::string> pages = oggPages(ogg);
  if (pages.size() < 2) return std::string(ogg);
  const std::size_t identity = oggDataOf(pages[0]);
  if (choices[1] != 0)
    overwrite(pages[0], identity + 11, std::string(1, static_cast<char>(choices[1])));
  if ((choices[2] | choices[3]) != 0) {
    // The choices 0, 172 and 68 make 44100. The last one alone does not change the rate.
    overwrite(pages[0], identity + 12,
              littleEndian(choices[2] << 16 | choices[3] << 8 | choices[4], 4));
  }
  const std::size_t comments = oggDataOf(pages[1]);
  if ((choices[7] & 0x80) != 0) overwrite(pages[1], comments + 7, littleEndian(0xfffffff0U, 4));
  if ((choices[7] & 0x40) != 0) overwrite(pages[1], comments + 11, littleEndian(0x7fffffffU, 4));
  const std::size_t doubled = choices[6] % pages.size();
  // Up to three more copies, counted by the low two bits, apart from the two tested above.
  pages.insert(pages.begin() + static_cast<std::ptrdiff_t>(doubled), choices[7] % 4,
               pages[doubled]);
  std::string shaped;
  for (unsigned stream = 0; stream <= choices[5] % 4; ++stream) {
    for (std::string page : pages) {
      overwrite(page, 14, littleEndian(0x5eed + stream, 4));
      // Sealed last, as the sum also covers the serial number and the rewritten headers.
      shaped += sealedOggPage(page);
    }
  }
  return shaped;
}

}  // namespace

std::string shapedPicture(std::string_view bytes) {
  const Choices choices = choicesOf(bytes);
  // The limit keeps substr from throwing on input shorter than the choices; the file is then
  // empty.
  const std::string_view file = bytes.substr(std::min(bytes.size(), kShapingBytes));
  if (choices[0] % 4 == 0) return std::string(file);
  return file.starts_with("RIFF") ? shapedWebp(choices, file) : shapedJpeg(choices, file);
}

std::string shapedSound(std::string_view bytes) {
  const Choices choices = choicesOf(bytes);
  const std::string_view file = bytes.substr(std::min(bytes.size(), kShapingBytes));
  return choices[0] % 4 == 0 ? std::string(file) : shapedOgg(choices, file);
}

}  // namespace fm::fuzz
