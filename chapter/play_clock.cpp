/*
 * Counts seconds on a repeating 1000 ms task; a counted second goes to the record and the display
 * before ticked fires, so listeners find both current.
 */
#include "chapter/play_clock.h"

#include <algorithm>

namespace fm {
namespace {

std::string twoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

}  // namespace

void PlayClock::build() {
  timeCount_ = std::max(0, scene_.record.counter("timeCount"));
  display_["timeText"].setText(scene_.record.saved() ? text() : "0:0");
}

void PlayClock::start() {
  stop();
  scene_.core.scheduler.every(timer_, 1000, [this] { timerfun(); });
}

std::string PlayClock::text() const {
  // 125 seconds read 02:05. Minutes don't roll over into hours: 6000 seconds read 100:00.
  return twoDigits(timeCount_ / 60) + ':' + twoDigits(timeCount_ % 60);
}

void PlayClock::timerfun() {
  if (scene_.game.pausevar || display_.menuOpen()) return;
  if (timeCount_ < INT32_MAX) ++timeCount_;
  scene_.record.set("timeCount", timeCount_);
  display_["timeText"].setText(text());
  ticked.emit();
}

}  // namespace fm
