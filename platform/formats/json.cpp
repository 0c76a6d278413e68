/*
 * Turns values into the JSON library's tree and back, each way by recursion. Encoding dumps the
 * finished tree; decoding parses first, with the depth held to kDeepestValue, so that toValue may
 * recurse. The difference between an integer and a whole double is not kept on the way.
 */
#include "platform/formats/json.h"

#include <cmath>

#include "platform/formats/json_parse.h"
#include "platform/formats/numbers.h"

namespace fm {
namespace {

using Json = nlohmann::json;

Json toJson(const Value& value) {
  if (value.isNull()) return nullptr;
  if (const ArrayPtr array = value.array()) {
    Json items = Json::array();
    for (const Value& item : array->items) items.push_back(toJson(item));
    return items;
  }
  if (const RecordPtr record = value.record()) {
    Json members = Json::object();
    for (const auto& [key, member] : record->entries) members[key] = toJson(member);
    return members;
  }
  if (std::holds_alternative<bool>(value.variant())) return value.toBool();
  if (std::holds_alternative<std::string>(value.variant())) return value.toText();
  const double number = value.toNumber();
  // Makes 3.0 come out as 3. NaN fails the first test and the infinities the second, so they stay
  // doubles, which the library dumps as null.
  const bool whole = number == std::trunc(number) && std::abs(number) < 1e15;
  return whole ? Json(static_cast<std::int64_t>(number)) : Json(number);
}

Value toValue(const Json& json) {
  if (json.is_boolean()) return json.get<bool>();
  if (json.is_string()) return json.get<std::string>();
  if (json.is_number()) {
    const auto number = json.get<double>();
    // A number becomes an integer only if wrapping leaves it as it was: 3.0 gives 3, while 2.5
    // wraps to 2 and 4294967296 to 0, so both stay doubles.
    return wrapToInt(number) == number ? Value(wrapToInt(number)) : Value(number);
  }
  if (!json.is_structured()) return {};
  if (json.is_array()) {
    const ArrayPtr array = makeArray();
    for (const Json& item : json) array->push(toValue(item));
    return array;
  }
  const RecordPtr record = makeRecord();
  for (const auto& member : json.items()) record->set(member.key(), toValue(member.value()));
  return record;
}

}  // namespace

std::string encodeJson(const Value& value) {
  // Bytes that are not valid UTF-8 are replaced; the library's default would throw.
  return toJson(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Value> decodeJson(std::string_view text) {
  const Json json = parseJson(text, kDeepestValue);
  if (json.is_discarded()) return std::nullopt;
  return toValue(json);
}

}  // namespace fm
