#pragma once

#include "core/core.h"

namespace fm {

class Services;

// The choice of language: at the first start, from the settings, and from within a chapter.
class LanguageScreen {
 public:
  LanguageScreen(Core& core, Services& services);

  // The loaded chapter is to show again, handed over in that language.
  Signal<> chapterReturns;

 private:
  void LanguageSelect();
  void selectLanguageFun(int index);
  void mark(int index);
  void Titlecontinuefun1();

  Core& core_;
  Services& services_;
};

}  // namespace fm
