/*
 * Turns the calls that a chapter makes on its host into calls on the app's components. It keeps no
 * state of its own and decides nothing: pausing goes to the lifecycle, files and navigation to
 * progress, coins and help to the economy. A new request needs an override here and a component
 * that serves it.
 */
#pragma once

#include "chapter/host.h"
#include "economy/economy.h"
#include "progress/progress.h"
#include "promotion/support.h"
#include "shell/lifecycle.h"

namespace fm {

// Passes each request of a chapter on to the component that serves it.
class ChapterGateway : public ChapterHostInterface {
 public:
  // Keeps references and calls none of them. The components must outlive the gateway, and `offer`
  // must not be empty, since offerNames calls it unchecked and an empty std::function throws.
  ChapterGateway(Lifecycle& lifecycle, Progress& progress, Economy& economy, Support& support,
                 std::function<void(Sandbox&)> offer)
      : lifecycle_(lifecycle),
        progress_(progress),
        economy_(economy),
        support_(support),
        offer_(std::move(offer)) {}

  void offerNames(Sandbox& script) override { offer_(script); }

  // Ends in the same place as Lifecycle::chapterPaused, but at the chapter's own request.
  void storeData1(const RecordPtr& record) override { progress_.files.storeData1(record); }
  void ClearShar() override { progress_.host.ClearShar(); }
  // The second argument of the interface is dropped; only the chapter number is passed on.
  void shared_object(int chapter, double) override { progress_.completion.shared_object(chapter); }
  void MainMenu() override { progress_.host.MainMenu(); }
  void playagnfun() override { progress_.host.playagnfun(); }
  void langfun() override { progress_.host.langfun(); }

  // This and UrateusFun are a pair: the chapter's own pause, and the return from it.
  void userIdele1() override { lifecycle_.userIdele1(); }
  void UrateusFun() override { lifecycle_.UrateusFun(); }
  void support_btnFun() override { support_.support_btnFun(); }

  // The callback is moved along, here and in the requests below, so it must not be used in this
  // class after the call.
  void deductHintPuzzleCoins(HelpCallback callback, int chapter, int hintId, int kind) override {
    economy_.hint.deductHintPuzzleCoins(std::move(callback), chapter, hintId, kind);
  }
  void reduceHint(HelpCallback callback) override { economy_.hint.reduceHint(std::move(callback)); }
  void deductSkipPuzzleCoins(HelpCallback callback, int puzzle) override {
    economy_.puzzleSkip.deductSkipPuzzleCoins(std::move(callback), puzzle);
  }
  void reduceSkip(HelpCallback callback) override {
    economy_.puzzleSkip.reduceSkip(std::move(callback));
  }
  void deductvideoPuzzleCoins(HelpCallback callback, int puzzle) override {
    economy_.puzzleVideo.deductvideoPuzzleCoins(std::move(callback), puzzle);
  }
  void deductSkiplevelkeys(HelpCallback callback) override {
    economy_.chapterSkip.deductSkiplevelkeys(std::move(callback));
  }
  void deductWalkthroughCoins() override { economy_.walkthrough.deductWalkthroughCoins(); }
  void coinPanel() override { economy_.earnPanel.coinPanel(); }
  void saveHintCount(int chapter) override { economy_.wallet.saveHintCount(chapter); }

 private:
  Lifecycle& lifecycle_;
  Progress& progress_;
  Economy& economy_;
  Support& support_;
  std::function<void(Sandbox&)> offer_;
};

}  // namespace fm
