/*
 * Converts between doubles, texts and 32-bit integers, deciding the cases that a bare cast or
 * library call leaves open: blanks, NaN, the infinities and numbers out of range.
 */
#include "platform/formats/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace fm {

double parseNumber(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return 0;
  text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
  // from_chars takes a leading minus but no plus.
  if (text.starts_with('+')) text.remove_prefix(1);
  double number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  const bool whole = error == std::errc() && end == text.data() + text.size();
  // "12px" stops before its end and gives NaN. from_chars also reads "inf", which isfinite turns
  // away.
  return whole && std::isfinite(number) ? number : std::nan("");
}

std::string formatNumber(double number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  // Below 1e18 the cast to long long cannot overflow.
  if (number == std::trunc(number) && std::abs(number) < 1e18) {
    return std::to_string(static_cast<long long>(number));
  }
  std::array<char, 32> digits{};
  return {digits.data(), std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr};
}

std::int32_t wrapToInt(double number) {
  if (!std::isfinite(number)) return 0;
  // fmod brings the number within 64 bits, and the last cast keeps the low 32: 4294967295 becomes
  // -1, and -1.5 becomes -1.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(number, 4294967296.0)));
}

std::optional<std::int32_t> exactInt(double number) {
  constexpr double kLeast = std::numeric_limits<std::int32_t>::min();
  constexpr double kMost = std::numeric_limits<std::int32_t>::max();
  // Negated so that NaN, for which both comparisons are false, is refused too.
  if (!(number >= kLeast && number <= kMost) || number != std::trunc(number)) return std::nullopt;
  return static_cast<std::int32_t>(number);
}

}  // namespace fm
