#pragma once

#include <optional>
#include <string_view>

namespace fm {

// How far the server's time may lie from the device's: either could be wrong, but hardly both by
// that much.
inline constexpr double kSecondsAYear = 366 * 86400.0;

// The server's answer as seconds: a plain positive number within a year of `deviceSeconds`.
// Nothing for any other answer, which then counts as a failed request.
std::optional<double> serverSeconds(std::string_view body, double deviceSeconds);

}  // namespace fm
