#include "platform/net/connectivity_monitor.h"

namespace fm {

void ConnectivityMonitor::start() {
  stop();
  available_.reset();
  probe();
}

void ConnectivityMonitor::probe() {
  // Seldom while all is well, to spare the radio; sooner while someone may be waiting.
  constexpr double kOnlineInterval = 120'000;
  constexpr double kOfflineInterval = 10'000;
  const auto answered = [this](const HttpResponse& response) {
    // Even an error status has come over the network.
    const bool available = response.status != 0;
    scheduler_.after(running_, available ? kOnlineInterval : kOfflineInterval, [this] { probe(); });
    if (std::exchange(available_, available) != available) status.emit(available);
  };
  http_.send(running_, {.url = url_, .method = "HEAD"}, answered, {});
}

}  // namespace fm
