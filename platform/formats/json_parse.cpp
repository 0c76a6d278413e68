#include "platform/formats/json_parse.h"

namespace fm {

nlohmann::json parseJson(std::string_view text, int deepest) {
  using Json = nlohmann::json;
  bool tooDeep = false;
  // The parser itself keeps no stack of calls, so it may go on to the end; only the value is
  // refused.
  const Json::parser_callback_t limit = [&](int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= deepest) tooDeep = true;
    return !tooDeep;
  };
  Json parsed = Json::parse(text, limit, false);
  return tooDeep ? Json(Json::value_t::discarded) : parsed;
}

}  // namespace fm
