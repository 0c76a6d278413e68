/*
 * Turns an analytics event into a JSON POST and ignores the response.
 */
#include "platform/desktop/posted_analytics.h"

#include "platform/formats/json.h"

namespace fm {

void PostedAnalytics::log(const AnalyticsEvent& event) {
  // Until start() has given an address, events are dropped.
  if (address_.empty()) return;
  const RecordPtr parameters = makeRecord({event.parameters.begin(), event.parameters.end()});
  HttpRequest request{
      .url = address_,
      .method = "POST",
      .headers = {{"Content-Type", "application/json"}},
      .body = encodeJson(makeRecord({{"name", event.name}, {"parameters", parameters}}))};
  http_.send(owner_, std::move(request), [](const HttpResponse&) {}, {});
}

}  // namespace fm
