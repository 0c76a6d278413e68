#pragma once

#include <memory>
#include <vector>

#include "chapter/host.h"
#include "progress/level_files.h"
#include "progress/loading_page.h"

namespace fm {

// Starts, hands over, replays and leaves a chapter. It hosts at most one.
class ChapterHost {
 public:
  ChapterHost(Core& core, Services& services, LevelFiles& files, ChapterPackages& packages,
              ChapterHostInterface& gateway);
  ~ChapterHost();

  // Starts the current chapter, through the loading page.
  void GameLoadfun();
  // Leaves the chapter for the chapter selection.
  void MainMenu();
  // Clears and unbinds the chapter's record, at its completion.
  void ClearShar();
  // Replays the chapter from its beginning.
  void playagnfun();

  // Hides the chapter and shows the language screen.
  void langfun();
  // For the language screen's Continue: shows the chapter's title page in the new language.
  void handOverAgain();

  // A chapter has been loaded and its play has begun.
  Signal<> started;

 private:
  bool handOver(const PackagePtr& package);
  // Leaves a chapter whose content holds the frames, and tells the player why.
  void stopHeld();
  void getAccess();
  void unload();
  void wireReplayPanel();
  void wireDeveloperButtons();

  Core& core_;
  Services& services_;
  LevelFiles& files_;
  ChapterHostInterface& gateway_;
  LoadingPage page_;
  ElementPtr stoppedNotice_;
  std::unique_ptr<LoadedChapter> hosted_;
  std::vector<std::unique_ptr<LoadedChapter>> leaving_;  // until their handlers have returned
  Owner watching_;                                       // the hosted chapter
  Owner owner_;
};

}  // namespace fm
