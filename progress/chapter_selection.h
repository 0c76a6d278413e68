#pragma once

#include "progress/cases.h"
#include "progress/locked_chapter_panel.h"
#include "progress/menu_footer.h"

namespace fm {

// The screen selectionLevel: the chapters of one case, five to a page.
class ChapterSelection {
 public:
  ChapterSelection(Core& core, Services& services, Economy& economy, Promotions& promotions,
                   ChapterHost& host);

  int caseLevel = 0;  // the case that the screen shows

  // The title's Continue: starts the current chapter, or the next one once that is completed.
  void gotoLevels();
  // Opens all chapters, as every start does.
  void UnlockallLevels();
  // For packages: opens the current chapter if `granted`.
  void callBackFun(bool granted);
  // Reads the chapter grid ahead, which takes some milliseconds the first time.
  void prepare() const;

 private:
  bool showing() const { return core_.screens.current() == Screen::selectionLevel; }
  const Case& shownCase() const { return caseNumbered(caseLevel); }
  Element& levels() const { return core_.screens.view()["mMc2.Dlevel_mc.levels"]; }

  void enter();
  void onclcikHomebtn2();
  void onclcikmcearn();
  void wireStory(Element& view);
  void updateCoins1();
  int openingPage() const;
  // Turns `step` pages on, or back when it is negative, wrapping within the case.
  void levelupfun(int step);
  // Draws the current page.
  void SimpleDemo1();
  void drawCell(int chapter);
  void onclciklevePanel(int chapter);
  // Starts an open chapter and offers a locked one for keys.
  void LoadCheck(int chapter);

  Core& core_;
  Economy& economy_;
  Promotions& promotions_;
  ChapterHost& host_;
  LockedChapterPanel lockedPanel_;
  Owner owner_;
};

}  // namespace fm
