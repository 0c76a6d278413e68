#pragma once

#include <optional>
#include <string_view>

namespace fm {

// The times that a server's answer may give, whatever the device's clock says: that clock may be
// years off, after a dead battery or by the player's hand, and the server's time is what decides.
// No present lies before the game was made, nor before the first of January 2025, and a time a
// century after that is no server's clock but a broken answer. Neither bound reads the device's
// clock or what is stored, which a wrong clock or a broken answer may have set.
inline constexpr double kEarliestServerTime = 1'735'689'600;
inline constexpr double kLatestServerTime = kEarliestServerTime + 100 * 365.25 * 86400;

// The server's answer as seconds: a plain number between those two. Nothing for any other answer,
// which then counts as a failed request.
std::optional<double> serverSeconds(std::string_view body);

}  // namespace fm
