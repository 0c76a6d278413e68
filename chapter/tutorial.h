#pragma once

#include "chapter/hint_requests.h"

namespace fm {

// The offer of a tutorial, its pages, and the guided phase, in which each step of the player is
// followed by a free hint. It does nothing in a chapter that declares no tutorial.
class Tutorial {
 public:
  Tutorial(Scene& scene, HeadsUpDisplay& display, HintOverlays& overlays, HintRequests& hints)
      : scene_(scene), display_(display), overlays_(overlays), hints_(hints) {}

  // Shows what the record says: the offer, the guided phase, or nothing.
  void resume();
  // Once a second: the automatic hint.
  void guidedStep();
  // The player has closed the chapter's end panel.
  void Tutclosefun() { finish("completed"); }

 private:
  Element& show(int frame);
  void onPress(Element& button, std::function<void()> action);
  void tutorialfun1();
  // The offer is accepted.
  void tutolisteneryes();
  void showPage(std::size_t index);
  void showGuided();
  void tutolistenerskip();
  void finish(const std::string& how);

  Scene& scene_;
  HeadsUpDisplay& display_;
  HintOverlays& overlays_;
  HintRequests& hints_;
};

}  // namespace fm
