#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fm {

// The decimal number that `text` is, blanks around it aside: 0 for a blank text, else NaN.
double parseNumber(std::string_view text);
// The shortest text that reads back as `number`; a whole number has no dot.
std::string formatNumber(double number);
// Cut off and wrapped to 32 bits; 0 for NaN and the infinities.
std::int32_t wrapToInt(double number);
// `number` when it is a whole number of 32 bits, as a stored count or version holds it; nothing
// for any other, which would read back as another number once stored.
std::optional<std::int32_t> exactInt(double number);

}  // namespace fm
