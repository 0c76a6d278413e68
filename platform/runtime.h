#pragma once

#include <optional>

#include "platform/base/journal.h"
#include "platform/base/scheduler.h"
#include "platform/base/signal.h"
#include "platform/package/library.h"
#include "platform/stage/stage.h"

namespace fm {

// What an app runs on. The window or the driver owns it, moves its clock, feeds its stage with
// input and raises its events; it outlives the app.
struct Runtime {
  Journal journal;
  Scheduler scheduler;
  Library library;
  Stage stage{scheduler, library, journal};

  Signal<> background;
  Signal<> foreground;
  // The end of one turn of the app's work: the timers and frames that fell due, requests, input,
  // and the picture shown. The window tells how many real milliseconds the turn took in the
  // foreground; the driver, which ends a turn after each step, tells none.
  Signal<std::optional<double>> turnEnded;
  // While nobody listens, the back key has its default action: the app ends.
  Signal<> backKey;
  // While one of the device's services covers the app and listens here, the key is its own.
  Signal<> backKeyOverApp;

  // Returns whether anyone took the key.
  bool pressBack() const { return backKeyOverApp.emit() || backKey.emit(); }
};

}  // namespace fm
