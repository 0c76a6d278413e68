#pragma once

#include <cstddef>

namespace fm {

// The most bytes that a text of content or of a server may take where it is read: from a
// package's text table or symbols, or from a feed. Chapter 1's longest text takes 502 bytes in any
// of its 22 languages, and the app's longest 778; a text many times that would be refused by no
// other limit and laid out again at each showing.
inline constexpr std::size_t kLongestText = 4096;

}  // namespace fm
