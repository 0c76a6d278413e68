#pragma once

#include <set>

#include "chapter/heads_up_display.h"

namespace fm {

// The share of the chapter's milestones that the player has reached, as a bar or a number.
class ProgressMeter {
 public:
  ProgressMeter(Scene& scene, HeadsUpDisplay& display) : scene_(scene), display_(display) {}

  void build();
  // Milestones count from 1. A mark shows at the next recount.
  void mark(int milestone);
  void markFromCounters();
  // The recount.
  void hintloadfun();

 private:
  // A press turns the meter to its other face.
  void progresslevel();
  void show();

  Scene& scene_;
  HeadsUpDisplay& display_;
  std::set<int> seeHintArr3_;  // the milestones marked
  int pcount_ = 0;             // percent
};

}  // namespace fm
