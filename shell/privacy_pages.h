#pragma once

#include "core/core.h"

namespace fm {

// Two pages, side by side on a strip, on what the app stores and what it sends.
class PrivacyPages {
 public:
  explicit PrivacyPages(Core& core);

  void ShowPrivacyPop();

 private:
  void AddPrivacyPopListeners();
  void NextPage();
  void PrevPage();
  // Hides the arrow that was pressed, and shows the other once the strip has come to rest.
  void slide(double x, Element& pressed, Element& other);

  Core& core_;
  ElementPtr privacy_;
  Element& strip_;
  Element& nxt_;
  Element& prev_;
  Owner sliding_;
  Owner owner_;
};

}  // namespace fm
