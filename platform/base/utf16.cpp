/*
 * Converts between UTF-8 and UTF-16 one code point at a time. toUtf16() takes characters off the
 * front of its input and splits those from 0x10000 up into surrogate pairs; toUtf8() joins such
 * pairs again and encodes each result with append().
 */
#include "platform/base/utf16.h"

#include <bit>

#include "platform/base/utf8.h"

namespace fm {
namespace {

constexpr char32_t kReplacement = 0xfffd;
constexpr char32_t kHighSurrogate = 0xd800;
constexpr char32_t kLowSurrogate = 0xdc00;
constexpr char32_t kFirstPaired = 0x10000;

char32_t takeCharacter(std::string_view& utf8) {
  const auto lead = static_cast<unsigned char>(utf8.front());
  utf8.remove_prefix(1);
  // The leading one bits give the sequence's length: none for ASCII, 3 for 0xe2. A single one
  // marks a continuation byte, which cannot start a character.
  const int length = std::countl_one(lead);
  if (length == 0) return lead;
  if (length == 1 || length > 4) return kReplacement;
  char32_t character = lead & (0x7f >> length);
  for (int i = 1; i < length; ++i) {
    // The byte that breaks the sequence is not consumed, so it is read next as a character of its
    // own.
    if (utf8.empty() || startsCharacter(utf8.front())) return kReplacement;
    character = character << 6 | (utf8.front() & 0x3f);
    utf8.remove_prefix(1);
  }
  return character > 0x10ffff ? kReplacement : character;
}

void append(std::string& utf8, char32_t character) {
  constexpr char32_t kLeads[] = {0, 0xc0, 0xe0, 0xf0};
  // Counts the continuation bytes: 0x20ac passes two of the three limits, so it is written as 0xe2
  // 0x82 0xac.
  const int following = (character >= 0x80) + (character >= 0x800) + (character >= kFirstPaired);
  utf8 += static_cast<char>(kLeads[following] | character >> (6 * following));
  for (int i = following - 1; i >= 0; --i) {
    utf8 += static_cast<char>(0x80 | (character >> (6 * i) & 0x3f));
  }
}

}  // namespace

std::u16string toUtf16(std::string_view utf8) {
  std::u16string units;
  while (!utf8.empty()) {
    const char32_t character = takeCharacter(utf8);
    if (character < kFirstPaired) {
      units += static_cast<char16_t>(character);
    } else {
      // For 0x1f600 the difference is 0xf600, whose upper bits 0x3d give 0xd83d; the low ten bits,
      // 0x200, give 0xde00.
      units += static_cast<char16_t>(kHighSurrogate + ((character - kFirstPaired) >> 10));
      units += static_cast<char16_t>(kLowSurrogate + (character & 0x3ff));
    }
  }
  return units;
}

std::string toUtf8(std::u16string_view utf16) {
  std::string utf8;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t character = utf16[i];
    // A surrogate without a partner skips this and is encoded alone, in three bytes.
    if ((character & 0xfc00) == kHighSurrogate && i + 1 < utf16.size() &&
        (utf16[i + 1] & 0xfc00) == kLowSurrogate) {
      character = kFirstPaired + ((character & 0x3ff) << 10 | (utf16[++i] & 0x3ff));
    }
    append(utf8, character);
  }
  return utf8;
}

}  // namespace fm
