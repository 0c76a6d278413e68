#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

// The decimal number that `text` is, blanks around it aside: 0 for a blank text, else NaN.
double parseNumber(std::string_view text);
// The shortest text that reads back as `number`; a whole number has no dot.
std::string formatNumber(double number);
// Cut off and wrapped to 32 bits; 0 for NaN and the infinities.
std::int32_t wrapToInt(double number);

}  // namespace fm
