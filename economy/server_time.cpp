/*
 * Trims a server's answer and accepts it only as a whole plain number within the two bounds.
 */
#include "economy/server_time.h"

#include <algorithm>
#include <charconv>

namespace fm {

std::optional<double> serverSeconds(std::string_view body) {
  constexpr std::string_view kSpace = " \t\r\n";
  body.remove_prefix(std::min(body.size(), body.find_first_not_of(kSpace)));
  body.remove_suffix(body.size() - std::min(body.size(), body.find_last_not_of(kSpace) + 1));
  double seconds = 0;
  const char* end = body.data() + body.size();
  // The digit test shuts out signs, inf and nan; comparing ptr with end shuts out trailing text,
  // as in "1735689600x".
  if (body.empty() || body.front() < '0' || body.front() > '9' ||
      std::from_chars(body.data(), end, seconds, std::chars_format::fixed).ptr != end) {
    return std::nullopt;
  }
  if (seconds < kEarliestServerTime || seconds > kLatestServerTime) return std::nullopt;
  return seconds;
}

}  // namespace fm
