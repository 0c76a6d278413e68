#pragma once

#include <functional>
#include <map>
#include <optional>

#include "platform/base/owner.h"
#include "platform/base/signal.h"

namespace fm {

// Timers on a clock that only `advanceTo` moves: the window feeds it real time, tests virtual time.
// Times are milliseconds since the app started. To cancel a timer, give it an Owner of its own.
class Scheduler {
 public:
  double now() const { return now_; }

  void after(const Owner& owner, double delay, std::function<void()> task);
  void every(const Owner& owner, double interval, std::function<void()> task);

  // Runs all that falls due up to `time`: by due time, then in the order of scheduling.
  void advanceTo(double time);
  std::optional<double> nextDue();
  std::optional<double> nextDueApartFrom(const Owner& owner) const;

  // Emitted each time a task has returned.
  Signal<> taskFinished;

 private:
  struct Timer {
    Lifetime life;
    double interval = 0;  // 0: runs once
    std::function<void()> task;
  };

  double now_ = 0;
  std::multimap<double, Timer> timers_;
};

}  // namespace fm
