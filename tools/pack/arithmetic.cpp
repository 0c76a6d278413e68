/*
 * Evaluates a formula while reading it, without building a tree. sum(), product() and factor()
 * each call the next tighter level and take what they use off the front of `rest`, so precedence
 * follows from the nesting. With w = 200, "max(w / 2, 48) - 8" gives max(100, 48) = 100, then 92.
 * Errors are thrown from wherever the reading stops.
 */
#include "tools/pack/arithmetic.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace fm::pack {
namespace {

struct Parser {
  std::string_view rest;
  const std::function<double(const std::string&)>& variable;

  bool take(char sign) {
    // Spaces go even when the sign does not match, so names and numbers start at once and trailing
    // spaces leave nothing in `rest`.
    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
    if (!rest.starts_with(sign)) return false;
    rest.remove_prefix(1);
    return true;
  }

  double sum() {
    for (double value = product();;) {
      if (take('+')) {
        value += product();
      } else if (take('-')) {
        // Working in a loop groups from the left: 8 - 3 - 2 is 3, not 7.
        value -= product();
      } else {
        return value;
      }
    }
  }

  double product() {
    for (double value = factor();;) {
      if (take('*')) {
        value *= factor();
      } else if (take('/')) {
        value /= factor();
      } else if (take('%')) {
        // The result has the sign of the left side, and fractions count: -7 % 3 is -1 and 5.5 % 2
        // is 1.5.
        value = std::fmod(value, factor());
      } else {
        return value;
      }
    }
  }

  double factor() {
    if (take('-')) return -factor();
    if (take('(')) return arguments().front();
    const auto end =
        std::ranges::find_if(rest, [](char c) { return !std::isalnum(c) && c != '_'; });
    const std::string name(rest.begin(), end);
    // The name is also empty at ".5" or at the end of the formula; number() reads the first and
    // rejects the second.
    if (name.empty() || std::isdigit(name[0]) != 0) return number();
    rest.remove_prefix(name.size());
    return take('(') ? call(name, arguments()) : variable(name);
  }

  double number() {
    double value = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (error != std::errc()) throw std::runtime_error("a number is missing");
    rest.remove_prefix(end - rest.data());
    return value;
  }

  // The caller has taken the opening bracket. There is always at least one value, which call()
  // relies on, since "()" fails in number().
  std::vector<double> arguments() {
    std::vector<double> values{sum()};
    while (take(',')) values.push_back(sum());
    if (!take(')')) throw std::runtime_error("a bracket is not closed");
    return values;
  }

  static double call(const std::string& name, const std::vector<double>& values) {
    if (name == "floor") return std::floor(values[0]);
    if (name == "min") return std::ranges::min(values);
    if (name == "max") return std::ranges::max(values);
    // Angles are in degrees: sin(30) is 0.5.
    if (name == "sin") return std::sin(values[0] * std::numbers::pi / 180);
    if (name == "cos") return std::cos(values[0] * std::numbers::pi / 180);
    throw std::runtime_error("unknown function " + name);
  }
};

}  // namespace

double evaluate(std::string_view formula,
                const std::function<double(const std::string&)>& variable) {
  Parser parser{formula, variable};
  const double value = parser.sum();
  // Text left over, as the w in "2w", is an error, and so is a result that a division by zero made
  // infinite or NaN.
  if (!parser.rest.empty() || !std::isfinite(value)) {
    throw std::runtime_error("bad formula \"" + std::string(formula) + '"');
  }
  return value;
}

}  // namespace fm::pack
