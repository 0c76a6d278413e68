#pragma once

#include "chapter/heads_up_display.h"
#include "chapter/navigation.h"

namespace fm {

// What the player does with a slot: reads its name, opens its inner view, or drags its item onto
// something in the view.
class ItemDragging {
 public:
  ItemDragging(Scene& scene, HeadsUpDisplay& display, HintOverlays& overlays, Inventory& inventory,
               Navigation& navigation)
      : scene_(scene),
        display_(display),
        overlays_(overlays),
        inventory_(inventory),
        navigation_(navigation) {}

  void build() { CFrameL_ = 0; }
  void listen();
  // Ends a press without a drop.
  void upFun1();

 private:
  void downFun(int item);
  void upFunMOVE(Point pointer);
  void upFun();
  bool draggable(int item) const;
  // The rule that a release would fulfil now, if any.
  const DropRule* fulfilledRule() const;
  // Uses the item and takes it out of the inventory; the second form leaves it there.
  void objectHitFunction(const DropRule& rule);
  void GobjectHitFunction(const DropRule& rule);

  Scene& scene_;
  HeadsUpDisplay& display_;
  HintOverlays& overlays_;
  Inventory& inventory_;
  Navigation& navigation_;
  int CFrameL_ = 0;  // the item of the pressed slot; 0 while none is pressed
};

}  // namespace fm
