#pragma once

#include "economy/paid_help.h"
#include "platform/formats/value.h"

namespace fm {

class Sandbox;

// What a chapter and the UI kit ask of the app beyond what Core holds.
class ChapterHostInterface {
 public:
  virtual ~ChapterHostInterface() = default;

  // Fills the script's `host` object with the names that the app offers to chapters.
  virtual void offerNames(Sandbox& sandbox) = 0;

  // Files the chapter's record.
  virtual void storeData1(const RecordPtr& record) = 0;
  // Clears and unbinds the record at the completion.
  virtual void ClearShar() = 0;
  // Books the completion and fills the app's part of the completion panel.
  virtual void shared_object(int chapter, double score) = 0;

  // The chapter's own pause, and the way back from it.
  virtual void userIdele1() = 0;
  virtual void UrateusFun() = 0;
  // Leave the chapter; replay it; choose another language.
  virtual void MainMenu() = 0;
  virtual void playagnfun() = 0;
  virtual void langfun() = 0;
  // The contact page.
  virtual void support_btnFun() = 0;

  // Paid helps. The two `reduce` forms are for a help that has been paid before.
  virtual void deductHintPuzzleCoins(HelpCallback callback, int chapter, int hintId, int kind) = 0;
  virtual void reduceHint(HelpCallback callback) = 0;
  virtual void deductSkipPuzzleCoins(HelpCallback callback, int puzzle) = 0;
  virtual void reduceSkip(HelpCallback callback) = 0;
  virtual void deductvideoPuzzleCoins(HelpCallback callback, int puzzle) = 0;
  virtual void deductSkiplevelkeys(HelpCallback callback) = 0;
  virtual void deductWalkthroughCoins() = 0;
  // The earn-coins panel.
  virtual void coinPanel() = 0;
  // The hidden star's coin.
  virtual void saveHintCount(int chapter) = 0;
};

}  // namespace fm
