/*
 * Fills the top bar, the zoom buttons and the sparkle into the scene, and keeps the bar's texts
 * current. build() must come first, because the other methods reach into the clips it makes.
 */
#include "chapter/heads_up_display.h"

#include "chapter/common_code.h"

namespace fm {

void HeadsUpDisplay::build() {
  sparkys_ = scene_.fill("sparkys_btn1", "spark_btn").ptr();
  hideSparkle();
  mcGamePlayUI_ = scene_.fill("gamebtn", "fGamePlayUI").ptr();
  scene_.fill("zoomUI", "gameZoom");
  scene_.fill("zoomUI2", "gameZoom2");
  CommonCode::wireDisplay(scene_, *mcGamePlayUI_);
  // Comes after the bar is stored, since the texts are looked up through it.
  updateCoins();
}

void HeadsUpDisplay::updateCoins() {
  for (const char* text : {"starBar.starTxt", "walk._txt"}) {
    (*this)[text].setText(scene_.balanceText());
  }
}

void HeadsUpDisplay::showItemName(int item) {
  // Names are looked up by language under keys such as "item.3"; no match clears the line.
  const auto name = scene_.package->text(scene_.Language, "item." + std::to_string(item));
  (*this)["txtObject1"].setText(name ? name->text : "");
}

void HeadsUpDisplay::showSparkle() {
  Element& holder = scene_["sparkys_btn1"];
  // The pointer's position is in stage coordinates and has to be converted to those of gameMc, or
  // the sparkle would miss the spot when the scene is shifted or scaled.
  holder.moveTo(scene_.gameMc->fromStage(scene_.core.stage.pointer().position()));
  holder.visible = true;
  sparkys_->gotoAndPlay(1);
}

}  // namespace fm
