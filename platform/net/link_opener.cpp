#include "platform/net/link_opener.h"

#include <algorithm>
#include <array>

namespace fm {
namespace {

// Encodes all but ASCII letters, digits and the bytes of `kept`.
std::string encodeAllBut(std::string_view kept, std::string_view text) {
  constexpr std::string_view kHex = "0123456789ABCDEF";
  std::string encoded;
  for (const char letter : text) {
    const auto byte = static_cast<unsigned char>(letter);
    const bool alphanumeric = byte < 0x80 && std::isalnum(byte) != 0;
    if (alphanumeric || kept.find(letter) != std::string_view::npos) {
      encoded += letter;
    } else {
      encoded += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return encoded;
}

bool hasAllowedScheme(std::string_view link) {
  constexpr std::array kBeginnings = {"https://", "http://", "mailto:", "market://"};
  std::string lowered(link.substr(0, 16));
  for (char& letter : lowered) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return std::ranges::any_of(kBeginnings, [&](const char* it) { return lowered.starts_with(it); });
}

}  // namespace

bool LinkOpener::open(std::string_view link) const {
  if (!hasAllowedScheme(link)) return false;
  const std::string uri = encodeAllBut("-._~:/?#[]@!$&'()*+,;=%", link);
  journal_.note(JournalEntry::Kind::Link, uri);
  system_.launch(uri);
  return true;
}

std::string percentEncode(std::string_view text) { return encodeAllBut("-._~", text); }

}  // namespace fm
