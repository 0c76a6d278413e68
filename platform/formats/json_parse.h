#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace fm {

// The one way in for JSON from packages and servers. A value nested more than `deepest` arrays
// and objects deep comes back discarded, as does one that is no JSON, so that whatever walks the
// result may recurse. Doubtful texts read one way: a number past the range of a double (1e400)
// makes the whole text no JSON, one below it (1e-400) is 0, -0 is 0, an integer past 64 bits is
// the nearest double, and a key given twice keeps its last value. Invalid UTF-8, a lone surrogate,
// NaN and Infinity are no JSON.
nlohmann::json parseJson(std::string_view text, int deepest);

}  // namespace fm
