#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fm::pack {

// The value of a formula such as "max(w / 2, 48) - 8". Throws std::runtime_error for a bad one.
double evaluate(std::string_view formula,
                const std::function<double(const std::string&)>& variable);

}  // namespace fm::pack
