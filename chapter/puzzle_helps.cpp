/*
 * Arms the help buttons of one puzzle view and carries a press to its payment and effect. offer
 * sets up what the plan names, with the handlers held by visit_, and leave drops them together
 * with the plan. The video, and a skip not used before, ask the host first; the answer comes back
 * through whenGranted, which redraws the balances before the help is given.
 */
#include "chapter/puzzle_helps.h"

#include "chapter/common_code.h"

namespace fm {
namespace {

void showBalance(Element& tag, const char* text, bool paid, const std::string& balance) {
  tag[text].setText(paid ? "∞" : balance);
  tag.visible = !paid;
}

}  // namespace

void PuzzleHelps::offer(HelpPlan plan) {
  // Drops the handlers of the view before, so that they can't fire beside the new ones.
  leave();
  plan_ = std::move(plan);
  offerTexts();
  if (plan_.skipped) skipCount1();
  if (scene_.gameMc->find("vcont")) videoCount1();
  scene_.gameMc->onRelease(visit_, [this] {
    for (const ElementPtr& button : {skip1_, video1_}) {
      if (button) (*button)["hand_mc1"].visible = false;
    }
  });
  refresh();
}

void PuzzleHelps::leave() {
  visit_.drop();
  plan_ = {};
  skip1_.reset();
  video1_.reset();
}

void PuzzleHelps::refresh() {
  const std::string balance = scene_.balanceText();
  if (plan_.paidText != 0) {
    showBalance(scene_["hhint.coincount"], "Svalue", hints_.paid(paidText()), balance);
  }
  if (skip1_) showBalance((*skip1_)["smc"], "Svalue", skipPaid(), balance);
  if (video1_) {
    // In chapter 3, puzzle 2 is looked up as "32", in a list apart from the skip's.
    const bool paid = scene_.core.record.SPVarrShownHint->contains(scene_.HintKey(plan_.puzzle));
    showBalance((*video1_)["vmc"], "Vvalue", paid, balance);
  }
}

void PuzzleHelps::offerTexts() {
  if (plan_.freeText != 0) {
    scene_["freehint"].onPress(visit_, [this] { fhint(); });
  }
  if (plan_.paidText != 0) {
    scene_["hhint"].onPress(visit_, [this] { coinhint(); });
  }
}

void PuzzleHelps::fhint() {
  scene_.sounds.click();
  overlays_.showText(plan_.freeText);
}

void PuzzleHelps::coinhint() {
  scene_.sounds.click();
  hints_.ShowHintCheckzoom(paidText());
  refresh();
}

void PuzzleHelps::skipCount1() {
  scene_.fill("scont1", "PuzzleBase");
  skip1_ = scene_.fill("scont", "btnskip").ptr();
  CommonCode::showSkipPrice(scene_, *skip1_);
  skip1_->onPress(visit_, [this] { add_skip1fun(); });
}

void PuzzleHelps::videoCount1() {
  video1_ = scene_.fill("vcont", "btnvideo").ptr();
  video1_->visible = !plan_.video.empty();
  video1_->onPress(visit_, [this] {
    scene_.sounds.click();
    // Reads the plan when the grant arrives; the guard keeps this from running after leave has
    // emptied it.
    const auto open = [this] { scene_.core.links.NativerUrl(plan_.video); };
    scene_.host.deductvideoPuzzleCoins(whenGranted(open), plan_.puzzle);
  });
}

bool PuzzleHelps::skipPaid() const {
  return scene_.core.record.SSKarrShownHint->contains(scene_.HintKey(plan_.puzzle));
}

void PuzzleHelps::add_skip1fun() {
  scene_.sounds.click();
  const HelpCallback callback = whenGranted([this] { funskip1Puzzle_1(); });
  // A skip used before goes through without the host, one that is paid but unused goes to
  // reduceSkip, and any other goes to deductSkipPuzzleCoins.
  if (scene_.core.record.completed->has(scene_.HintKey(plan_.videoID1))) {
    callback(true);
  } else if (skipPaid()) {
    scene_.host.reduceSkip(callback);
  } else {
    scene_.host.deductSkipPuzzleCoins(callback, plan_.puzzle);
  }
}

void PuzzleHelps::funskip1Puzzle_1() {
  // Stored before the script runs, so the skip is remembered even if the script fails.
  scene_.core.record.completed->set(scene_.HintKey(plan_.videoID1), true);
  scene_.core.record.completed.store();
  skip1_->visible = false;
  // Comes before the script's function, so that an enablefalse made there still holds.
  scene_.enabletrue();
  // A copy, because it usually leaves the view.
  ScriptFunction(plan_.skipped)();
}

HelpCallback PuzzleHelps::whenGranted(std::function<void()> granted) {
  return visit_.guard([this, granted = std::move(granted)](bool isGranted) {
    scene_.game.updateCoins();
    refresh();
    if (isGranted) granted();
  });
}

}  // namespace fm
