#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace fm {

// The one way in for JSON from packages and servers. A value nested more than `deepest` arrays
// and objects deep comes back discarded, as does one that is no JSON, so that whatever walks the
// result may recurse.
nlohmann::json parseJson(std::string_view text, int deepest);

}  // namespace fm
