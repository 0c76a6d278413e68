#pragma once

#include "chapter/heads_up_display.h"

namespace fm {

// Counts the seconds played: not while the chapter is paused or its menu is open.
class PlayClock {
 public:
  PlayClock(Scene& scene, HeadsUpDisplay& display) : scene_(scene), display_(display) {}

  // Takes up the record's time.
  void build();
  void start();
  void stop() { timer_.drop(); }
  void reset() { timeCount_ = 0; }

  int timeCount() const { return timeCount_; }
  // "mm:ss"
  std::string text() const;
  // A second has been counted.
  Signal<> ticked;

 private:
  void timerfun();

  Scene& scene_;
  HeadsUpDisplay& display_;
  int timeCount_ = 0;
  Owner timer_;
};

}  // namespace fm
