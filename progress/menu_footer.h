#pragma once

#include "core/core.h"

namespace fm {

// The buttons along the bottom of the case screen and the chapter selection.
class MenuFooter {
 public:
  explicit MenuFooter(Core& core) : core_(core) {}

  // For the current visit.
  void wire(Element& view);

  Signal<> newsWanted;
  Signal<> supportWanted;
  // The new-game badge, hidden, is on a screen that has just been entered.
  Signal<Element& /*exm*/> badgePlaced;

 private:
  Core& core_;
};

}  // namespace fm
