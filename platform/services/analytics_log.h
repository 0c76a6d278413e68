#pragma once

#include <map>
#include <string>

namespace fm {

struct AnalyticsEvent {
  std::string name;
  std::map<std::string, std::string> parameters;
};

// The analytics service.
class AnalyticsLog {
 public:
  virtual ~AnalyticsLog() = default;

  virtual bool supported() const = 0;
  virtual void start(const std::string& address) = 0;
  // Returns at once and never fails, also when the service is unsupported or not started.
  virtual void log(const AnalyticsEvent& event) = 0;
};

}  // namespace fm
