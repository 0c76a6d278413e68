#pragma once

#include <optional>
#include <string>

#include "platform/base/scheduler.h"
#include "platform/net/http.h"

namespace fm {

// Watches whether a public web page can be reached.
class ConnectivityMonitor {
 public:
  ConnectivityMonitor(Scheduler& scheduler, HttpClient& http, std::string url)
      : scheduler_(scheduler), http_(http), url_(std::move(url)) {}

  // Reports the first answer, and after it each change.
  void start();
  void stop() { running_.drop(); }

  Signal<bool /*available*/> status;

 private:
  void probe();

  Scheduler& scheduler_;
  HttpClient& http_;
  std::string url_;
  std::optional<bool> available_;
  Owner running_;
};

}  // namespace fm
