#pragma once

#include "core/core.h"

namespace fm {

// A spinner over everything, for whoever must make the player wait. It swallows every touch, so it
// never outlasts the screen that raised it, nor a limit of its own: a script may forget it.
class BusyIndicator {
 public:
  static constexpr double kLongestShown = 30'000;  // in milliseconds

  explicit BusyIndicator(Core& core)
      : LoaderAnim_(core.display.place(Layer::Notices, "LoaderAnim")),
        scheduler_(core.scheduler),
        journal_(core.journal) {
    core.screens.entering.connect(owner_, [this](Screen) { stopanim(); });
  }

  void startanim() {
    present(*LoaderAnim_);
    (*LoaderAnim_)["Mc"].play();
    shown_.drop();
    scheduler_.after(shown_, kLongestShown, [this] {
      journal_.error("the busy indicator was taken down after 30 s");
      stopanim();
    });
  }

  void stopanim() {
    shown_.drop();
    LoaderAnim_->visible = false;
    (*LoaderAnim_)["Mc"].stop();
  }

 private:
  ElementPtr LoaderAnim_;
  Scheduler& scheduler_;
  Journal& journal_;
  Owner shown_;
  Owner owner_;
};

}  // namespace fm
