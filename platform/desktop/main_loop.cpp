#include "platform/desktop/main_loop.h"

#include <algorithm>
#include <chrono>

namespace fm {
namespace {

// All in milliseconds.
constexpr double kLongestSleep = 250;  // a signal is noticed only between sleeps
constexpr double kSleepWhileLoading = 15;
// Time lost beyond this, as in a suspend, never passed for the app: it is not replayed as frames.
constexpr double kLongestCatchUp = 125;

double realTime() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(now).count();
}

double timeToSleep(Scheduler& scheduler, const Window& window, const CurlHttp& http) {
  const double longest = http.busy() ? kSleepWhileLoading : kLongestSleep;
  const auto due = scheduler.nextDue();
  // Nothing is drawn in the background, so its timers may as well run in batches.
  return due && !window.inBackground() ? std::min(longest, *due - scheduler.now()) : longest;
}

}  // namespace

void runMainLoop(Runtime& runtime, Window& window, CurlHttp& http, const DesktopSystem& system) {
  Scheduler& scheduler = runtime.scheduler;
  double before = realTime();
  while (!window.closed() && !system.ending()) {
    window.present();
    const double sleep = timeToSleep(scheduler, window, http);
    Window::waitForEvent(sleep - (realTime() - before));
    const double now = realTime();
    scheduler.advanceTo(scheduler.now() + std::min(now - before, sleep + kLongestCatchUp));
    before = now;
    http.poll();
    runtime.stage.settle();
    window.handleEvents();
  }
  if (!system.failure) window.enterBackground();
}

}  // namespace fm
