#pragma once

#include "chapter/host.h"
#include "shell/lifecycle.h"

namespace fm {

// Passes each request of a chapter on to the component that serves it.
class ChapterGateway : public ChapterHostInterface {
 public:
  explicit ChapterGateway(Lifecycle& lifecycle) : lifecycle_(lifecycle) {}

  void offerNames(Sandbox&) override {}

  void storeData1(const RecordPtr&) override {}
  void ClearShar() override {}
  void shared_object(int, double) override {}
  void MainMenu() override {}
  void playagnfun() override {}
  void langfun() override {}

  void userIdele1() override { lifecycle_.userIdele1(); }
  void UrateusFun() override { lifecycle_.UrateusFun(); }
  void support_btnFun() override {}

  void deductHintPuzzleCoins(HelpCallback, int, int, int) override {}
  void reduceHint(HelpCallback) override {}
  void deductSkipPuzzleCoins(HelpCallback, int) override {}
  void reduceSkip(HelpCallback) override {}
  void deductvideoPuzzleCoins(HelpCallback, int) override {}
  void deductSkiplevelkeys(HelpCallback) override {}
  void deductWalkthroughCoins() override {}
  void coinPanel() override {}
  void saveHintCount(int) override {}

 private:
  Lifecycle& lifecycle_;
};

}  // namespace fm
