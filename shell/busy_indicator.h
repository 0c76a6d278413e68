#pragma once

#include "core/display.h"

namespace fm {

// A spinner over everything, for whoever must make the player wait.
class BusyIndicator {
 public:
  explicit BusyIndicator(Display& display)
      : LoaderAnim_(display.place(Layer::Notices, "LoaderAnim")) {}

  void startanim() {
    present(*LoaderAnim_);
    (*LoaderAnim_)["Mc"].play();
  }

  void stopanim() {
    LoaderAnim_->visible = false;
    (*LoaderAnim_)["Mc"].stop();
  }

 private:
  ElementPtr LoaderAnim_;
};

}  // namespace fm
