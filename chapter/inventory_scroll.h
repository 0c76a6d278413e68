#pragma once

#include <optional>

#include "chapter/heads_up_display.h"
#include "chapter/hint_overlays.h"
#include "platform/stage/scroll_bar.h"

namespace fm {

// Moves the list of slots behind its window.
class InventoryScroll {
 public:
  InventoryScroll(Scene& scene, HeadsUpDisplay& display, HintOverlays& overlays)
      : scene_(scene), display_(display), overlays_(overlays) {}

  void ScrollbarContentExampleView();
  void jumpToTop();
  // A scroll by the player has come to rest.
  Signal<> arrived;

 private:
  void update(double position);
  Element& list() const { return scene_["mcContent.mcContainer"]; }
  // How far the list can move.
  double travel() const;

  Scene& scene_;
  HeadsUpDisplay& display_;
  HintOverlays& overlays_;
  std::optional<ScrollBar> bar_;
};

}  // namespace fm
