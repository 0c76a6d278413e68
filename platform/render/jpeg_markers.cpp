#include "platform/render/jpeg_markers.h"

namespace fm {
namespace {

constexpr unsigned char kMarker = 0xff;
constexpr unsigned char kStart = 0xd8;
constexpr unsigned char kEnd = 0xd9;
constexpr unsigned char kScan = 0xda;

unsigned char at(std::string_view bytes, std::size_t index) {
  return static_cast<unsigned char>(bytes[index]);
}

// Restarts and stuffed zeros belong to the coded data of a scan; any other marker ends it.
bool endsCodedData(unsigned char code) { return code != 0 && (code < 0xd0 || code > 0xd7); }

// The index of the marker after the coded data of a scan that begins at `from`.
std::size_t afterCodedData(std::string_view jpeg, std::size_t from) {
  for (std::size_t index = jpeg.find(static_cast<char>(kMarker), from);
       index != std::string_view::npos && index + 1 < jpeg.size();
       index = jpeg.find(static_cast<char>(kMarker), index + 1)) {
    if (endsCodedData(at(jpeg, index + 1))) return index;
  }
  return jpeg.size();
}

}  // namespace

std::vector<std::string_view> jpegPieces(std::string_view jpeg) {
  if (jpeg.size() < 4 || at(jpeg, 0) != kMarker || at(jpeg, 1) != kStart) return {};
  std::vector<std::string_view> pieces{jpeg.substr(0, 2)};
  std::size_t index = 2;
  while (index + 1 < jpeg.size()) {
    if (at(jpeg, index) != kMarker) return {};
    const unsigned char code = at(jpeg, index + 1);
    // A marker may be preceded by any number of fill bytes.
    if (code == kMarker) {
      ++index;
      continue;
    }
    if (code == kEnd) {
      pieces.push_back(jpeg.substr(index, 2));
      return pieces;
    }
    if (index + 3 >= jpeg.size()) return {};
    const std::size_t length = std::size_t{at(jpeg, index + 2)} << 8 | at(jpeg, index + 3);
    if (length < 2) return {};
    std::size_t end = index + 2 + length;
    if (code == kScan) end = afterCodedData(jpeg, end);
    if (end > jpeg.size()) return {};
    pieces.push_back(jpeg.substr(index, end - index));
    index = end;
  }
  return {};
}

}  // namespace fm
