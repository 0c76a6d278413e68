#include "platform/net/link_opener.h"

#include <algorithm>
#include <array>
#include <utility>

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

std::string lowered(std::string_view text) {
  std::string lower(text);
  for (char& letter : lower) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return lower;
}

bool hasAllowedScheme(std::string_view link) {
  constexpr std::array kBeginnings = {"https://", "http://", "mailto:", "market://"};
  const std::string beginning = lowered(link.substr(0, 16));
  return std::ranges::any_of(kBeginnings,
                             [&](const char* it) { return beginning.starts_with(it); });
}

// A mail app also takes fields that add hidden recipients or attach files, so a mail link keeps
// only the fields that a player sees before sending.
std::string withPlainMailFields(std::string_view link) {
  const std::size_t query = link.find('?');
  if (query == std::string_view::npos || !lowered(link.substr(0, 7)).starts_with("mailto:")) {
    return std::string(link);
  }
  constexpr std::array kKept = {"to", "cc", "subject", "body"};
  std::string kept(link.substr(0, query));
  char separator = '?';
  for (std::size_t start = query + 1; start <= link.size();) {
    const std::size_t end = std::min(link.find('&', start), link.size());
    const std::string_view field = link.substr(start, end - start);
    const std::string key = lowered(field.substr(0, field.find('=')));
    if (std::ranges::find(kKept, key) != kKept.end()) {
      (kept += separator) += field;
      separator = '&';
    }
    start = end + 1;
  }
  return kept;
}

}  // namespace

bool LinkOpener::tapIsFree() const {
  return pointer_.handlingTap() && pointer_.taps() != spentTap_;
}

bool LinkOpener::useTap(std::string_view what) {
  if (tapIsFree()) {
    spentTap_ = pointer_.taps();
    return true;
  }
  // A package that asks in a loop is told once until the next tap, not each time it asks.
  if (std::exchange(refusedAfterTap_, pointer_.taps()) != pointer_.taps()) {
    journal_.error("Refused to leave the app without a tap of its own: " + std::string(what));
  }
  return false;
}

bool LinkOpener::open(std::string_view link) {
  const std::optional<std::string> uri = safeLink(link);
  if (!uri || !useTap(*uri)) return false;
  journal_.note(JournalEntry::Kind::Link, *uri);
  system_.launch(*uri);
  return true;
}

std::optional<std::string> safeLink(std::string_view link) {
  if (!hasAllowedScheme(link)) return std::nullopt;
  return encodeAllBut("-._~:/?#[]@!$&'()*+,;=%", withPlainMailFields(link));
}

std::string percentEncode(std::string_view text) { return encodeAllBut("-._~", text); }

}  // namespace fm
