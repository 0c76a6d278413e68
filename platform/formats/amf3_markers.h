#pragma once

#include <cstdint>

namespace fm::amf3 {

enum Marker : std::uint8_t {
  kUndefined = 0,
  kNull = 1,
  kFalse = 2,
  kTrue = 3,
  kInteger = 4,
  kDouble = 5,
  kString = 6,
  kArray = 9,
  kObject = 10,
};

// Integers have 29 bits, the sign included.
inline constexpr std::int32_t kIntegerLimit = 1 << 28;

}  // namespace fm::amf3
