#pragma once

#include "core/core.h"
#include "platform/net/connectivity_monitor.h"

namespace fm {

// Watches the network for the whole run.
class NetworkWatch {
 public:
  explicit NetworkWatch(Core& core);

  void start() { monitor_.start(); }

  // Each report of the network as available.
  Signal<> available;
  // The first such report after a failure.
  Signal<> recovered;

 private:
  void onConnection(bool isAvailable);

  ConnectivityMonitor monitor_;
  bool isNetworkFailed_ = false;
  Owner owner_;
};

// Runs something only if the network answers soon.
class NetworkProbe {
 public:
  explicit NetworkProbe(Core& core);

  // Replaces a probe that is still waiting.
  void run(std::function<void()> task);

 private:
  void stop();

  Scheduler& scheduler_;
  ConnectivityMonitor monitor_;
  Owner waiting_;
};

}  // namespace fm
