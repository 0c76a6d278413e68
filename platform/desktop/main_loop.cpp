#include "platform/desktop/main_loop.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

namespace fm {
namespace {

// All in milliseconds.
constexpr double kForever = std::numeric_limits<double>::infinity();
// While a request or a write is on its way, so that its end is heard soon after.
constexpr double kSleepWhileWaiting = 15;
// Frames that run unseen, and timers in the background, are caught up with in batches.
constexpr double kBatchOfUnseenFrames = 250;
constexpr double kBatchInBackground = 1000;
// Time lost beyond this, as in a suspend, never passed for the app: it is not replayed as frames.
constexpr double kLongestCatchUp = 125;

double realTime() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration<double, std::milli>(now).count();
}

// Code that moves something on every display frame shows only by `justDrawn`. At rest, with no
// timer due, this is forever: only an event, or a signal through the window, ends the sleep.
double timeToSleep(Runtime& runtime, const Window& window, bool waiting, bool justDrawn) {
  const double now = runtime.scheduler.now();
  const double loading = waiting ? kSleepWhileWaiting : kForever;
  // Nothing is drawn in the background, so its timers and frames may as well run in batches.
  if (window.inBackground()) {
    const double due = runtime.scheduler.nextDue().value_or(kForever);
    return std::min(loading, std::max(kBatchInBackground, due - now));
  }
  const double longest =
      std::min(loading, runtime.stage.resting() ? kForever : kBatchOfUnseenFrames);
  const auto due = justDrawn ? runtime.scheduler.nextDue() : runtime.stage.nextChange();
  return std::min(longest, due.value_or(kForever) - now);
}

}  // namespace

void runMainLoop(Runtime& runtime, Window& window, CurlHttp& http, WritesBehind& storage,
                 const DesktopSystem& system) {
  Scheduler& scheduler = runtime.scheduler;
  // The draw list is built again only after the app has done something.
  bool worked = true;
  const Owner owner;
  scheduler.taskFinished.connect(owner, [&worked] { worked = true; });
  runtime.stage.meter().realTime = realTime;
  double before = realTime();
  while (!window.closed() && !system.ending()) {
    const bool drawn = window.present(std::exchange(worked, false) || http.busy());
    // Frames that nobody sees hold nobody up.
    runtime.turnEnded.emit(window.inBackground() ? std::nullopt
                                                 : std::optional(realTime() - before));
    // Pictures that wait for their decoding are shown as soon as may be.
    const double sleep = window.unfinished()
                             ? 0
                             : timeToSleep(runtime, window, http.busy() || storage.busy(), drawn);
    Window::waitForEvent(sleep - (realTime() - before));
    const double now = realTime();
    scheduler.advanceTo(scheduler.now() + std::min(now - before, sleep + kLongestCatchUp));
    before = now;
    worked = worked || http.busy();
    http.poll();
    storage.settle();
    runtime.stage.settle();
    window.handleEvents();
  }
  if (system.failure) return;
  // Also when it is in the background already: a window without the focus can still be played.
  runtime.background.emit();
  runtime.stage.settle();
}

}  // namespace fm
