#pragma once

#include "platform/net/http.h"
#include "platform/services/analytics_log.h"

namespace fm {

// Posts each event as {"name": ..., "parameters": {...}}. One that cannot be delivered is dropped.
class PostedAnalytics : public AnalyticsLog {
 public:
  explicit PostedAnalytics(HttpClient& http) : http_(http) {}

  bool supported() const override { return true; }
  void start(const std::string& address) override { address_ = address; }
  void log(const AnalyticsEvent& event) override;

 private:
  HttpClient& http_;
  std::string address_;
  Owner owner_;
};

}  // namespace fm
