#include "platform/package/zip_layout.h"

#include <cstdint>
#include <optional>

namespace fm {
namespace {

constexpr std::string_view kEndMark = "PK\x05\x06";
constexpr std::string_view kWideEndMark = "PK\x06\x07";  // the locator of a zip64 end
constexpr std::string_view kEntryMark = "PK\x01\x02";
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kLongestComment = 0xffff;
constexpr std::size_t kEntrySize = 46;  // an entry's record in the directory, before its name
constexpr std::uint32_t kStored = 0;
constexpr std::uint32_t kDeflated = 8;

// The little-endian field of `width` bytes at `at`.
std::uint32_t field(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int byte = width - 1; byte >= 0; --byte) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + byte]);
  }
  return value;
}

constexpr std::size_t kLocatorSize = 20;

// Whether a wider end's locator stands just before `at`, where the zip library looks for one.
bool widerEndBefore(std::string_view zip, std::size_t at) {
  return at >= kLocatorSize && zip.substr(at - kLocatorSize, kWideEndMark.size()) == kWideEndMark;
}

// Whether the zip library, finding an end's mark at `at`, would go on to read a directory for it:
// where a wider end stands before it, or where the directory that it claims lies in the zip before
// it. A mark that compressed bytes hold by chance claims no such directory.
bool readAsAnEnd(std::string_view zip, std::size_t at) {
  if (widerEndBefore(zip, at)) return true;
  return at + kEndSize <= zip.size() &&
         std::uint64_t{field(zip, at + 16, 4)} + field(zip, at + 12, 4) <= at;
}

// Where the one end of the directory starts: as far from the end as its comment's length says,
// with no wider end before it. No other mark within what the library searches may be one that it
// reads as an end, as it would read the whole directory again for each.
std::optional<std::size_t> onlyEnd(std::string_view zip) {
  const std::size_t first = zip.size() - std::min(zip.size(), kEndSize + kLongestComment);
  std::optional<std::size_t> end;
  for (std::size_t at = zip.find(kEndMark, first); at != std::string_view::npos;
       at = zip.find(kEndMark, at + 1)) {
    if (!end && at + kEndSize <= zip.size() &&
        at + kEndSize + field(zip, at + 20, 2) == zip.size()) {
      end = at;
    } else if (readAsAnEnd(zip, at)) {
      return std::nullopt;
    }
  }
  if (end && widerEndBefore(zip, *end)) return std::nullopt;
  return end;
}

// Whether the directory of `count` entries fills [start, end) exactly, each stored or deflated.
bool entriesFill(std::string_view zip, std::size_t start, std::size_t end, std::size_t count) {
  std::size_t at = start;
  for (std::size_t entry = 0; entry < count; ++entry) {
    if (end - at < kEntrySize || zip.substr(at, kEntryMark.size()) != kEntryMark) return false;
    const std::uint32_t method = field(zip, at + 10, 2);
    if (method != kStored && method != kDeflated) return false;
    const std::size_t length =
        kEntrySize + field(zip, at + 28, 2) + field(zip, at + 30, 2) + field(zip, at + 32, 2);
    if (end - at < length) return false;
    at += length;
  }
  return at == end;
}

}  // namespace

bool packageLayout(std::string_view zip) {
  const std::optional<std::size_t> end = onlyEnd(zip);
  if (!end) return false;
  const std::string_view record = zip.substr(*end, kEndSize);
  // One disk, whose entries the end counts alike in both of its fields.
  const std::uint32_t count = field(record, 10, 2);
  if (field(record, 4, 2) != 0 || field(record, 6, 2) != 0 || field(record, 8, 2) != count ||
      count > kMostZipEntries) {
    return false;
  }
  const std::size_t size = field(record, 12, 4);
  const std::size_t start = field(record, 16, 4);
  return start <= *end && *end - start == size && entriesFill(zip, start, *end, count);
}

}  // namespace fm
