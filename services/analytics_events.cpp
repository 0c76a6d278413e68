/*
 * Gives events their parameters and sends them through one gate, send(), where the budget for the
 * second is checked before the journal and the log see the event.
 */
#include "services/analytics_events.h"

#include <utility>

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
  if (!withinBudget(event.name)) return;
  journal_.note(JournalEntry::Kind::Analytics, event.name);
  log_.log(event);
}

// A burst costs one error in the journal, not one for each event that it loses.
bool AnalyticsEvents::withinBudget(const std::string& event) {
  // The second starts with an event, not on a fixed grid. If it started at 5000, an event at 5999
  // still counts towards it, and one at 6000 starts a new one with the full budget.
  if (clock_.now() >= secondStart_ + 1000) {
    secondStart_ = clock_.now();
    sentInSecond_ = 0;
    droppedInSecond_ = false;
  }
  if (sentInSecond_ < kEventsPerSecond) {
    ++sentInSecond_;
    return true;
  }
  if (!std::exchange(droppedInSecond_, true)) {
    journal_.error("More than " + std::to_string(kEventsPerSecond) +
                   " analytics events in a second; dropped from " + event + " on");
  }
  return false;
}

}  // namespace fm
