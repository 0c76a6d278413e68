#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/formats/value.h"

namespace fm {

// What JSON cannot hold (undefined, NaN, the infinities) is written as null.
std::string encodeJson(const Value& value);
// Nothing when `text` is not JSON or nests too deeply.
std::optional<Value> decodeJson(std::string_view text);

}  // namespace fm
