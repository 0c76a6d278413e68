#pragma once

#include <cstddef>
#include <optional>

#include "platform/formats/value.h"

namespace fm {

// What a package may put under one field of the main record, by unfoldedSize. The record with
// every field at its limit, and the player's own progress on top, keeps well inside its file.
inline constexpr std::size_t kLongestPackageText = std::size_t{1} << 10;
inline constexpr std::size_t kLargestPackageList = std::size_t{16} << 10;  // an array or a record

// A value as the script boundary counts it: 16 bytes each, and the letters of texts and keys
// besides, every shared part unfolded. That is more than the value takes written.
std::size_t unfoldedSize(const Value& value);
// For a field that holds a value of this kind. None for a number or a flag, which cannot grow.
std::optional<std::size_t> packageLimit(const Value& kind);
// The leading items and entries of `value` that fit within `limit`. A text that does not fit
// becomes empty, as half a text means nothing.
Value cutTo(const Value& value, std::size_t limit);

}  // namespace fm
