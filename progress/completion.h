#pragma once

#include "progress/chapter_host.h"
#include "progress/chapter_selection.h"

namespace fm {

// Books a finished chapter, fills the app's part of its completion panel and answers Next.
class Completion {
 public:
  Completion(Core& core, Services& services, Promotions& promotions, Economy& economy,
             LevelFiles& files, ChapterPackages& packages, ChapterHost& host,
             ChapterSelection& selection);

  // The hosted chapter, of this number, has been finished or skipped and shows its panel.
  void shared_object(int chapter);

 private:
  void fillPanel(Element& panel, int chapter, bool skipped);
  void book(int chapter, bool skipped);
  void forgetRun(int chapter);
  void countCompleted(int chapter);
  void offerReward();
  void report(int chapter);
  void onclikFFFunNextlevel();

  Core& core_;
  Services& services_;
  Promotions& promotions_;
  Economy& economy_;
  LevelFiles& files_;
  ChapterPackages& packages_;
  ChapterHost& host_;
  ChapterSelection& selection_;
  Owner panel_;  // dropped when the run ends
  Owner owner_;
};

}  // namespace fm
