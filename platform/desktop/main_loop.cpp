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

// Code that moves something on every display frame shows only by `justDrawn`.
double timeToSleep(Runtime& runtime, const Window& window, const CurlHttp& http, bool justDrawn) {
  const double longest = http.busy() ? kSleepWhileLoading : kLongestSleep;
  // Nothing is drawn in the background, so its timers may as well run in batches.
  if (window.inBackground()) return longest;
  const auto due = justDrawn ? runtime.scheduler.nextDue() : runtime.stage.nextChange();
  return due ? std::min(longest, *due - runtime.scheduler.now()) : longest;
}

}  // namespace

void runMainLoop(Runtime& runtime, Window& window, CurlHttp& http, const DesktopSystem& system) {
  Scheduler& scheduler = runtime.scheduler;
  double before = realTime();
  while (!window.closed() && !system.ending()) {
    const bool drawn = window.present();
    const double sleep = timeToSleep(runtime, window, http, drawn);
    Window::waitForEvent(sleep - (realTime() - before));
    const double now = realTime();
    scheduler.advanceTo(scheduler.now() + std::min(now - before, sleep + kLongestCatchUp));
    before = now;
    http.poll();
    runtime.stage.settle();
    window.handleEvents();
  }
  if (system.failure) return;
  // Also when it is in the background already: a window without the focus can still be played.
  runtime.background.emit();
  runtime.stage.settle();
}

}  // namespace fm
