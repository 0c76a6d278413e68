#pragma once

#include "chapter/scene.h"

namespace fm {

// What a hint puts on the screen. An overlay stays until the player's next action hides it.
class HintOverlays {
 public:
  explicit HintOverlays(Scene& scene) : scene_(scene) {}

  void build();

  void BGHintGlow(int hotspot) { showGlow("BGHintpath_mc", hotspot); }
  void DummyHandVis(int hand) { showGlow("FreeZoomHintpath_mc", hand); }
  // The go-back arrow; it frees the back button in the guided tutorial.
  void DownVisible();
  bool showsBackArrow() const { return scene_["DownHintpath_mc"].visible; }
  // Lights `holder` with the one item glow.
  void placeItemGlow(Element& holder);

  // Hides them all, but not the text.
  void GlowVisFalseFun();
  void hideHand() { scene_["FreeZoomHintpath_mc"].visible = false; }

  // The written hint on that frame of mcHintContainer.
  void showText(int frame);
  void hideText() { scene_["mcHintContainer"].visible = false; }

  // The item hint points at a scroll arrow and comes again, for this item, after a scroll; else 0.
  int reomvFin = 0;

 private:
  // Sets the text container up.
  void mcHintAdd();
  // A press on its close button.
  void hideHint();
  void showGlow(const char* overlay, int frame);

  Scene& scene_;
  ElementPtr glow_;
  ElementPtr itemGlow_;
  ElementPtr Hintpanel_;
};

}  // namespace fm
