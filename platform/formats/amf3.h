#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/formats/value.h"

namespace fm {

// Action Message Format 3. A record is written as an anonymous object with dynamic members.
// Nothing when decodeAmf3 would refuse what it wrote: a value that holds itself, or that is too
// deep or too large by the measure of amf3_budget.h.
std::optional<std::string> encodeAmf3(const Value& value);

// The first value in `bytes`. Nothing when it is cut short, refers to itself, nests too deeply,
// would take up too much memory or too long a walk, or is of a kind that Value cannot hold.
std::optional<Value> decodeAmf3(std::string_view bytes);

}  // namespace fm
