#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace fm {

inline constexpr int kLanguageCount = 22;

// The language names by their stored index. They also name the packages' text files.
inline constexpr std::array<std::string_view, kLanguageCount + 1> LanguageArray = {
    "",           "english", "arabic",  "french",     "german",   "greek",  "italian",  "polish",
    "portuguese", "russian", "turkish", "chineses",   "chineseT", "danish", "japanese", "korean",
    "malay",      "spanish", "swedish", "vietnamese", "dutch",    "czech",  "hindi"};

// 1, English, for a name that is no language.
inline int languageIndex(std::string_view name) {
  const auto* found = std::find(LanguageArray.begin() + 1, LanguageArray.end(), name);
  return found == LanguageArray.end() ? 1 : static_cast<int>(found - LanguageArray.begin());
}

}  // namespace fm
