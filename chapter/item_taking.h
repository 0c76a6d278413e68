#pragma once

#include <array>

#include "chapter/inventory.h"
#include "chapter/inventory_scroll.h"

namespace fm {

// Picking things up in a view: objects, which fly into the inventory, and the hidden star.
class ItemTaking {
 public:
  static constexpr int kVariants = 4;

  ItemTaking(Scene& scene, HeadsUpDisplay& display, HintOverlays& overlays, Inventory& inventory,
             InventoryScroll& scroll)
      : scene_(scene),
        display_(display),
        overlays_(overlays),
        inventory_(inventory),
        scroll_(scroll) {}

  // Makes `object` takeable as `item`, in place of the object that `variant` (1 to 4) armed before.
  // The take stores `value` + 2 in `counter` for variant 1, else `value` + 1; variant 4 has no
  // sparkle.
  void object_takenfun(int variant, Element& object, int item, const std::string& counter,
                       int value);
  // Hides the star if its coin was ever paid, else makes it takeable.
  void armStar(Element& star);

 private:
  struct Take {
    int item;
    std::string counter;
    int obj1;  // the counter's new value
  };

  // The flight, its landing, and the end of the take.
  void clickFunction(const Take& take);
  void OncompleteFunction(const Take& take);
  void OncompleteFunction1(int item);
  void starcollectFun(Element& star);
  void endSparkleSoon();

  Scene& scene_;
  HeadsUpDisplay& display_;
  HintOverlays& overlays_;
  Inventory& inventory_;
  InventoryScroll& scroll_;
  std::array<Owner, kVariants> armed_;
};

}  // namespace fm
