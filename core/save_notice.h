#pragma once

#include "core/display.h"
#include "core/main_record.h"
#include "core/shared_sounds.h"

namespace fm {

// Tells the player that their progress could not be saved: a small notice that slides in with a
// sound of its own and goes by without a touch, so that play goes on under it. Whoever writes
// tells it once for each run of failed writes, as the main record does.
class SaveNotice {
 public:
  static constexpr double kShownFor = 4000;

  SaveNotice(Display& display, Scheduler& scheduler, MainRecord& record, SharedSounds& sounds);

  // Does nothing while the notice shows.
  void tell();

 private:
  Display& display_;
  Scheduler& scheduler_;
  SharedSounds& sounds_;
  ElementPtr notice_;
  Owner showing_;
  Owner owner_;
};

}  // namespace fm
