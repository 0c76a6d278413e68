/*
 * Counts and cuts UTF-8 by characters, recognising each by its first byte without validating the
 * text.
 */
#pragma once

#include <algorithm>
#include <string_view>

namespace fm {

inline bool startsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xc0) != 0x80; }

inline int characterCount(std::string_view utf8) {
  return static_cast<int>(std::ranges::count_if(utf8, startsCharacter));
}

inline std::string_view firstCharacters(std::string_view utf8, int count) {
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    // Cuts before the character after the last one wanted, so no character is split.
    if (startsCharacter(utf8[i]) && count-- <= 0) return utf8.substr(0, i);
  }
  return utf8;
}

}  // namespace fm
