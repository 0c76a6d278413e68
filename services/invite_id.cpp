/*
 * Scrambles invite ids and vets those that come back; XOR is its own inverse, so the same key
 * serves both ways.
 */
#include "services/invite_id.h"

#include "platform/base/utf16.h"
#include "platform/services/realtime_database.h"

namespace fm {

std::string xorString(std::string_view text, std::int32_t key) {
  std::u16string units = toUtf16(text);
  for (char16_t& unit : units) unit ^= static_cast<char16_t>(key);
  return toUtf8(units);
}

bool corectRefferal(const std::string& text) {
  return text.find(constanString) != std::string::npos && isNodeKey(text);
}

}  // namespace fm
