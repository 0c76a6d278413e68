/*
 * Keeps timers sorted by due time and runs them as advanceTo() moves the clock. Each task sees
 * now() at its own due time, and timers whose owner is gone are discarded when they reach the
 * front.
 */
#include "platform/base/scheduler.h"

#include <algorithm>

namespace fm {

void Scheduler::after(const Owner& owner, double delay, std::function<void()> task) {
  timers_.emplace(now_ + std::max(0.0, delay), Timer{owner.lifetime(), 0, std::move(task)});
}

void Scheduler::every(const Owner& owner, double interval, std::function<void()> task) {
  // Without a least interval, time could never move past the timer.
  interval = std::max(1.0, interval);
  timers_.emplace(now_ + interval, Timer{owner.lifetime(), interval, std::move(task)});
}

void Scheduler::advanceTo(double time) {
  for (auto due = nextDue(); due && *due <= time; due = nextDue()) {
    // The timer is out of the map while its task runs, so the task may schedule others freely;
    // those due by `time` still run in this call.
    auto entry = timers_.extract(timers_.begin());
    now_ = *due;
    entry.mapped().task();
    if (entry.mapped().interval > 0) {
      // Counted from the due time, not from `time`: an interval of 100 advanced from 0 to 350 runs
      // at 100, 200 and 300.
      entry.key() += entry.mapped().interval;
      timers_.insert(std::move(entry));
    }
    taskFinished.emit();
  }
  now_ = std::max(now_, time);
}

std::optional<double> Scheduler::nextDue() {
  while (!timers_.empty() && !timers_.begin()->second.life.alive()) timers_.erase(timers_.begin());
  if (timers_.empty()) return std::nullopt;
  return timers_.begin()->first;
}

std::optional<double> Scheduler::nextDueApartFrom(const Owner& owner) const {
  for (const auto& [due, timer] : timers_) {
    if (timer.life.alive() && timer.life != owner.lifetime()) return due;
  }
  return std::nullopt;
}

}  // namespace fm
