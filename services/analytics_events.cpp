#include "services/analytics_events.h"

namespace fm {

void AnalyticsEvents::start(Text address) {
  if (log_.supported()) log_.start(address);
}

void AnalyticsEvents::item(Text event, Text itemId, Text contentType) {
  send({event, {{"item_id", itemId}, {"content_type", contentType.empty() ? event : contentType}}});
}

void AnalyticsEvents::level(Text event, Text levelName, Text contentType) {
  send({event,
        {{"level_name", levelName}, {"content_type", contentType.empty() ? event : contentType}}});
}

void AnalyticsEvents::send(const AnalyticsEvent& event) {
  journal_.note(JournalEntry::Kind::Analytics, event.name);
  log_.log(event);
}

}  // namespace fm
