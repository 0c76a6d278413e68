#pragma once

#include <string>
#include <string_view>

namespace fm {

// A malformed sequence becomes U+FFFD. A surrogate without its partner survives both ways.
std::u16string toUtf16(std::string_view utf8);
std::string toUtf8(std::u16string_view utf16);

}  // namespace fm
