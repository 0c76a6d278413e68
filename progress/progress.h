#pragma once

#include "progress/case_screen.h"
#include "progress/completion.h"

namespace fm {

// The way from the title screen into a chapter and out of it again.
class Progress {
 public:
  // `gateway` is not used before a chapter is loaded, so it may be built later.
  Progress(Core& core, Services& services, Promotions& promotions, Economy& economy,
           ChapterHostInterface& gateway);

  LevelFiles files;
  ChapterPackages packages;
  ChapterHost host;
  ChapterSelection selection;
  Completion completion;

 private:
  CaseScreen caseScreen_;
  Owner owner_;
};

}  // namespace fm
