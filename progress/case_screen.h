#pragma once

#include "progress/chapter_selection.h"

namespace fm {

// The screen MainLevel: the covers of the four cases.
class CaseScreen {
 public:
  CaseScreen(Core& core, Economy& economy, Promotions& promotions, ChapterSelection& selection);

 private:
  void enter();
  // Wires the covers and points the hand at the case entered last.
  void playAction1(Element& mainPanel);
  void GotoTitle();
  void onclcikcase1(int number);

  Core& core_;
  Economy& economy_;
  Promotions& promotions_;
  ChapterSelection& selection_;
};

}  // namespace fm
