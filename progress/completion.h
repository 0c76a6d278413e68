#pragma once

#include "progress/chapter_host.h"
#include "progress/chapter_selection.h"

namespace fm {

// Books a finished chapter, fills the app's part of its completion panel and answers Next.
class Completion {
 public:
  Completion(Core& core, Services& services, Economy& economy, LevelFiles& files,
             ChapterPackages& packages, ChapterHost& host, ChapterSelection& selection);

  // The hosted chapter, of this number, has been finished or skipped and shows its panel.
  void shared_object(int chapter);
  // For chapters: the maker's page in the store.
  void moreFunCong();

  // The panel's promotion slot is to be filled. `LevelEndPromo`: the level-end reward may follow.
  Signal<Element& /*panel*/, bool /*LevelEndPromo*/> panelShown;
  // Every fifth chapter asks the player for a word.
  Signal<> contactPageWanted;
  // The button of the panel's promotion strip.
  Signal<> stripChosen;

 private:
  void fillPanel(Element& panel, int chapter, bool skipped);
  void book(int chapter, bool skipped);
  void forgetRun(int chapter);
  void countCompleted(int chapter);
  void offerReward();
  void report(int chapter);
  void advanceStrip(Element& promo1);
  void onclikFFFunNextlevel();

  Core& core_;
  Services& services_;
  Economy& economy_;
  LevelFiles& files_;
  ChapterPackages& packages_;
  ChapterHost& host_;
  ChapterSelection& selection_;
  Owner panel_;  // dropped when the run ends
  Owner owner_;
};

}  // namespace fm
