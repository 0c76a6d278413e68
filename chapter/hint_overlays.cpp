/*
 * Shows the glow and text hints and takes them down again. The three overlays that showGlow serves
 * share the one glow_ clip, so each call adds that clip to the overlay it has just opened. The
 * text hint has its own path: showText and hideText switch the container, and Hintpanel_ follows
 * with its frame.
 */
#include "chapter/hint_overlays.h"

namespace fm {

void HintOverlays::build() {
  glow_ = scene_.core.getClass("Hintani_mc");
  itemGlow_ = scene_.core.getClass("Hintani_mc1");
  reomvFin = 0;
  // Comes after the clips are made, because it calls remove on itemGlow_.
  GlowVisFalseFun();

  mcHintAdd();
}

void HintOverlays::mcHintAdd() {
  Hintpanel_ = scene_.fill("mcHintContainer.mcHint", "Hintpanel").ptr();
  hideText();
  scene_["mcHintContainer.but"].onPress(scene_.run, [this] { hideHint(); });
}

void HintOverlays::hideHint() {
  Hintpanel_->gotoAndStop(1);
  scene_.sounds.click();
  hideText();
}

void HintOverlays::showGlow(const char* overlay, int frame) {
  Element& clip = scene_[overlay];
  clip.visible = true;
  clip.gotoAndStop(frame);
  clip["mcHintVis"].add(glow_);
  scene_.sounds.glowsound();
  scene_.hintnewvar = false;
}

void HintOverlays::DownVisible() {
  showGlow("DownHintpath_mc", 2);
  scene_.closecheck = true;
}

void HintOverlays::placeItemGlow(Element& holder) {
  holder.visible = true;
  holder.add(itemGlow_);
}

void HintOverlays::GlowVisFalseFun() {
  for (const char* overlay :
       {"BGHintpath_mc", "InvenHintpath_mc", "FreeZoomHintpath_mc", "DownHintpath_mc"}) {
    scene_[overlay].visible = false;
  }
  itemGlow_->remove();
}

void HintOverlays::showText(int frame) {
  Element& container = scene_["mcHintContainer"];
  container.visible = true;
  // The container changes frame before it is searched for a heading; title_txt shows only when
  // none is found.
  container.gotoAndStop(frame);
  Hintpanel_->gotoAndStop(2);
  (*Hintpanel_)["title_txt"].visible = container.find("heading") == nullptr;
}

}  // namespace fm
