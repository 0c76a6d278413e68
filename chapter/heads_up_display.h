#pragma once

#include "chapter/bar_spacing.h"
#include "chapter/scene.h"

namespace fm {

// The bar along the top of the play screen, and the sparkle that answers a find.
class HeadsUpDisplay {
 public:
  explicit HeadsUpDisplay(Scene& scene) : scene_(scene) {}

  void build();
  Element& operator[](std::string_view path) const { return (*mcGamePlayUI_)[path]; }
  bool menuOpen() const { return (*this)["menuPanel"].visible; }

  // The bar keeps its rhythm without the missions button that it leaves room for.
  void closeUp() { spreadEvenly(*mcGamePlayUI_); }
  void updateCoins();
  // The name line; empty for an item without a name, and for 0.
  void showItemName(int item);
  void showSparkle();
  void hideSparkle() { scene_["sparkys_btn1"].visible = false; }

 private:
  Scene& scene_;
  ElementPtr mcGamePlayUI_;
  ElementPtr sparkys_;
};

}  // namespace fm
