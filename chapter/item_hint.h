#pragma once

#include "chapter/hint_overlays.h"
#include "chapter/inventory.h"

namespace fm {

// Points at an item: its slot glows, a hand shows where to drag it, or a mark says which way to
// scroll to it.
class ItemHint {
 public:
  ItemHint(Scene& scene, HintOverlays& overlays, Inventory& inventory)
      : scene_(scene), overlays_(overlays), inventory_(inventory) {}

  void InventoryDisplay(int item);

 private:
  // Which of the window's cells, from 1, the slot lies under; 0 when it is out of sight.
  int cellOver(const Element& slot) const;
  int demonstrationFrame(int item) const;
  // The drag demonstration.
  void GlowInventory(Element& slot, int cell);

  Scene& scene_;
  HintOverlays& overlays_;
  Inventory& inventory_;
};

}  // namespace fm
