#pragma once

#include "chapter/heads_up_display.h"
#include "chapter/hint_overlays.h"

namespace fm {

// The two ways to interrupt play: the menu panel and the pause overlay.
class GameMenu {
 public:
  GameMenu(Scene& scene, HeadsUpDisplay& display, HintOverlays& overlays)
      : scene_(scene), display_(display), overlays_(overlays) {}

  void build();
  void showSwitches();
  void closePauseOverlay() { pauseMc_->gotoAndStop(1); }

 private:
  void onclickMenu();
  void outMenu();
  void setOpen(bool open);
  void skiplevelAction();
  // The music switch and the effects switch.
  void soundActions();
  void soundActions1();
  void pauseGame();
  void repausefun();

  Scene& scene_;
  HeadsUpDisplay& display_;
  HintOverlays& overlays_;
  ElementPtr pauseMc_;
};

}  // namespace fm
