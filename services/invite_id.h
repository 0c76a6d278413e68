#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fm {

// What every invite id begins with; the device's id follows.
inline constexpr std::string_view constanString = "QJX_";

// Scrambles, and unscrambles: each UTF-16 unit of `text` XOR the low 16 bits of `key`.
std::string xorString(std::string_view text, std::int32_t key);

// Whether an unscrambled referrer is an invite id. It comes from outside and will name a database
// node, so it must be fit for that too.
bool corectRefferal(const std::string& text);

}  // namespace fm
