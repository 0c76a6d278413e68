#pragma once

#include "core/core.h"

namespace fm {

// The back key and the panel that it toggles, which leads out of the chapter or out of the app.
class ExitPanel {
 public:
  ExitPanel(Core& core, Runtime& runtime);

  Element& twoGames() const { return (*exit_panel_)["twoGames"]; }

  // The back key was pressed: the help and earn-coins panels are to close.
  Signal<> backPressed;
  // The loaded chapter is to be left; the title screen follows.
  Signal<> leavingChapter;

 private:
  void buttonPressed();
  void quitFun();
  void Enter_in();

  Core& core_;
  ElementPtr exit_panel_;
  Owner owner_;
};

}  // namespace fm
