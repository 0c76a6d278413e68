/*
 * Reports connection changes as signals, and lets a task wait for a connection.
 */
#include "services/network_watch.h"

namespace fm {

NetworkWatch::NetworkWatch(Core& core)
    : monitor_(core.scheduler, core.device.http, core.settings.text("connectivityPage")) {
  monitor_.status.connect(owner_, [this](bool isAvailable) { onConnection(isAvailable); });
}

void NetworkWatch::onConnection(bool isAvailable) {
  const bool hadFailed = std::exchange(isNetworkFailed_, !isAvailable);
  if (!isAvailable) return;
  available.emit();
  // Failure, success, success gives available twice but recovered once, after the first.
  if (hadFailed) recovered.emit();
}

NetworkProbe::NetworkProbe(Core& core)
    : scheduler_(core.scheduler),
      monitor_(core.scheduler, core.device.http, core.settings.text("connectivityPage")) {}

void NetworkProbe::run(std::function<void()> task) {
  constexpr double kPatience = 3000;
  // A new run replaces a task still waiting.
  stop();
  monitor_.status.connect(waiting_, [this, task = std::move(task)](bool isAvailable) {
    if (!isAvailable) return;
    stop();
    task();
  });
  // Failed checks are passed over until this limit; after it the task is dropped and the caller
  // hears nothing.
  scheduler_.after(waiting_, kPatience, [this] { stop(); });
  monitor_.start();
}

void NetworkProbe::stop() {
  waiting_.drop();
  monitor_.stop();
}

}  // namespace fm
