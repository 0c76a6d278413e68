#pragma once

#include "chapter/heads_up_display.h"
#include "chapter/item_hint.h"
#include "chapter/navigation.h"

namespace fm {

struct Hint {
  // The numbers are those that the app's payments know.
  enum Kind { Hotspot = 0, Item = 1, HotspotInView = 2, Hand = 3, Text = 4 };

  Kind ComeId = Hotspot;
  int number = 0;           // the hotspot, the item, the hand, or the frame of the text
  std::string backGoLabel;  // the view that HotspotInView goes to

  // What it is paid under. All of a chapter's texts share one id.
  int zoomID() const;
};

// Has the script choose a hint, has it paid for, and shows it.
class HintRequests {
 public:
  HintRequests(Scene& scene, HeadsUpDisplay& display, HintOverlays& overlays, ItemHint& itemHint,
               Navigation& navigation)
      : scene_(scene),
        display_(display),
        overlays_(overlays),
        itemHint_(itemHint),
        navigation_(navigation) {}

  void build();
  // Asks the script for the hint of the current view; it answers with ShowHintCheckzoom.
  void HintCountFun1();
  // Shows `hint` once the app grants it; at once in the guided tutorial.
  void ShowHintCheckzoom(const Hint& hint);
  bool paid(const Hint& hint) const;

 private:
  // A press on the hint button.
  void BghintFun();
  void funHintCallBackFunction(const Hint& hint);
  void showHint(const Hint& hint);

  Scene& scene_;
  HeadsUpDisplay& display_;
  HintOverlays& overlays_;
  ItemHint& itemHint_;
  Navigation& navigation_;
};

}  // namespace fm
