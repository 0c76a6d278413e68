/*
 * Decides for the five helps when one is free, when the player must confirm and when coins are
 * charged. A request keeps its callback first, then any puzzle or hint id, and goes through
 * updatePanel, or for hints straight to the balance check. From there it is granted by
 * deductCoins, waits on a pay panel or is sent to the earn-coins panel. Granting goes through
 * answer(true), which hides the panel and calls the callback. The ids stay in fields because
 * confirming or resuming happens in a later call.
 */
#include "economy/helps.h"

namespace fm {
namespace {

// The views of a pay panel.
constexpr int kConfirmView = 1;
constexpr int kShortView = 2;
constexpr int kFreeView = 3;

constexpr PaidHelp::Kind kHint{HINT_PUZZLE_EARN_COINS,
                               "mcHintPuzzleContainer_mc",
                               "Hmc1",
                               "mcHintPuzzleContainer",
                               "mcHintPuzzle",
                               Input::Click,
                               1,
                               nullptr};
constexpr PaidHelp::Kind kPuzzleSkip{SKIP_PUZZLE_EARN_COINS,
                                     "mcSkipPuzzleContainer_mc",
                                     "Smc1",
                                     "mcSkipPuzzleContainer",
                                     "mcSkipPuzzle",
                                     Input::Press,
                                     5,
                                     &StoredFields::dontshow_skipvar};
constexpr PaidHelp::Kind kPuzzleVideo{VIDEO_PUZZLE_EARN_COINS,
                                      "mcVideoPuzzleContainer_mc",
                                      "Vmc1",
                                      "mcVideoPuzzleContainer",
                                      "mcVideoPuzzle",
                                      Input::Click,
                                      4,
                                      &StoredFields::dontshow_videovar};
constexpr PaidHelp::Kind kChapterSkip{
    SKIP_LEVEL_EARN_COINS, "levelskip_mc", "Lskip", "mcSkiplevelContainer",
    "mcSkiplevel",         Input::Click,   5,       nullptr};
// Its weight is 0 and deductCoins charges the wallet directly, so a walkthrough adds nothing to
// the spend tally.
constexpr PaidHelp::Kind kWalkthrough{ENABLE_WALKTHROUGH_COINS,
                                      "mcWalkthrough_mc",
                                      "Wmc1",
                                      "mcWalkthrough",
                                      nullptr,
                                      Input::Click,
                                      0,
                                      nullptr};

}  // namespace

HintHelp::HintHelp(Core& core, CoinWallet& wallet) : PaidHelp(core, wallet, kHint) {}

void HintHelp::deductHintPuzzleCoins(HelpCallback callback, int chapter, int hintId, int kind) {
  constexpr int kLastPlainChapter = 50;
  keep(std::move(callback));
  HpuzzNo_ = hintId;
  BZoomID_ = kind;
  if (core_.chapter.loaded()) core_.chapter->hideHintText();
  if (isEnoughCoinAvaiable()) {
    core_.record.dontshow_hintvar.set(true);
    deductCoins();
    return;
  }
  Element& panel = show(kShortView);
  // Exactly one of the two texts shows: chapter 50 gets txt33, chapter 51 gets txt1.
  panel["txt1"].visible = chapter > kLastPlainChapter;
  panel["txt33"].visible = chapter <= kLastPlainChapter;
}

void HintHelp::reduceHint(HelpCallback callback) {
  keep(std::move(callback));
  noteUse();
  core_.record.MainStorage();
  answer(true);
}

void HintHelp::deductCoins() {
  noteUse();
  // A key already in the list costs nothing, and the hint is granted all the same.
  chargeOnce(BZoomID_ == 0 ? core_.record.SarrShownHint : core_.record.ZSarrShownHint,
             HintKey(HpuzzNo_));
  answer(true);
}

void HintHelp::noteUse() {
  // Once Arr_achieveFin holds 1 the uses are no longer recorded; until then a chapter is entered
  // once, however many hints it takes.
  if (core_.record.Arr_achieveFin->contains(1)) return;
  core_.record.Arr_hintUse->pushOnce(chapterNo());
  core_.record.Arr_hintUse.store();
}

PuzzleSkipHelp::PuzzleSkipHelp(Core& core, CoinWallet& wallet, AnalyticsEvents& analytics)
    : PaidHelp(core, wallet, kPuzzleSkip), analytics_(analytics) {}

void PuzzleSkipHelp::deductSkipPuzzleCoins(HelpCallback callback, int puzzle) {
  keep(std::move(callback));
  SpuzzNo_ = puzzle;
  updatePanel();
}

void PuzzleSkipHelp::updatePanel() {
  // Chapter 1 has a price of 0, so the skip is granted with no sound, balance check or panel.
  if (price() == 0) return deductCoins();
  core_.sounds.btnSoundFun();
  if (!isEnoughCoinAvaiable()) return sendToEarn(false);
  if (core_.record.dontshow_skipvar()) return deductCoins();
  show(kConfirmView)["txt1.txt1.num"].setText(std::to_string(price()));
}

void PuzzleSkipHelp::reduceSkip(HelpCallback callback) {
  keep(std::move(callback));
  noteUse();
  core_.record.MainStorage();
  answer(true);
}

void PuzzleSkipHelp::deductCoins() {
  MainRecord& record = core_.record;
  // Read before the answer, so the event names the chapter of the skip whatever the callback does.
  const int chapter = chapterNo();
  noteUse();
  if (chapter >= 6 && chapter <= 10) {
    record.skipNot.store(true);
    record.skipPuzz.add(1);
  }
  record.skipCount.add(1);
  // chargeOnce calls MainStorage only when it charges, so a repeated skip needs the call below for
  // the counters changed above. A first skip in chapter 1 charges 0 but still enters the list and
  // adds 5 to the tally.
  const bool charged = chargeOnce(record.SSKarrShownHint, HintKey(SpuzzNo_));
  if (!charged) record.MainStorage();
  answer(true);
  if (charged) analytics_.logSpendPuzzleCoinsEvent(std::to_string(chapter));
}

void PuzzleSkipHelp::noteUse() {
  core_.record.Arr_puzzleskip->pushOnce(chapterNo());
  core_.record.Arr_puzzleskip.store();
}

PuzzleVideoHelp::PuzzleVideoHelp(Core& core, CoinWallet& wallet)
    : PaidHelp(core, wallet, kPuzzleVideo) {}

void PuzzleVideoHelp::deductvideoPuzzleCoins(HelpCallback callback, int puzzle) {
  keep(std::move(callback));
  puzzNo_ = puzzle;
  updatePanel();
}

void PuzzleVideoHelp::updatePanel() {
  if (price() == 0) return deductCoins();
  core_.sounds.btnSoundFun();
  // Asked before the balance, so a puzzle paid for earlier gets its free view even with an empty
  // wallet.
  if (free()) {
    show(kFreeView);
  } else if (!isEnoughCoinAvaiable()) {
    sendToEarn(false);
  } else if (core_.record.dontshow_videovar()) {
    deductCoins();
  } else {
    show(kConfirmView)["txt1.txt"].setText(std::to_string(price()));
  }
}

bool PuzzleVideoHelp::free() const {
  return core_.record.SPVarrShownHint->contains(HintKey(puzzNo_));
}

void PuzzleVideoHelp::deductCoins() {
  chargeOnce(core_.record.SPVarrShownHint, HintKey(puzzNo_));
  answer(true);
}

ChapterSkipHelp::ChapterSkipHelp(Core& core, CoinWallet& wallet)
    : PaidHelp(core, wallet, kChapterSkip) {}

void ChapterSkipHelp::deductSkiplevelkeys(HelpCallback callback) {
  keep(std::move(callback));
  updatePanel();
}

void ChapterSkipHelp::updatePanel() {
  if (!isEnoughCoinAvaiable()) core_.sounds.btnSoundFun();
  // Too few coins show the short view here instead of leading straight to the earn-coins panel.
  show(isEnoughCoinAvaiable() ? kConfirmView : kShortView);
}

void ChapterSkipHelp::deductCoins() {
  core_.record.levelComplete.store(true);
  core_.record.levelSkipCount.add(1);
  core_.chapter.levelSkipFin = true;
  // The grant looks up no list of earlier skips, so it costs the full 5 coins each time.
  wallet_.charge(price());
  core_.record.MainStorage();
  answer(true);
  // After the answer: the completion has emptied the tally by now, so this counts for a replay.
  addToTally();
}

WalkthroughHelp::WalkthroughHelp(Core& core, CoinWallet& wallet)
    : PaidHelp(core, wallet, kWalkthrough) {
  core.panels.add(kWalkthrough.name, [this] { drop(); });
}

int WalkthroughHelp::REQUIRED_WALKTHROUGH_COINS(int chapter) {
  // Chapter 10 costs 2, chapters 11 to 50 cost 4 and chapter 51 costs 8.
  if (chapter <= 10) return 2;
  return chapter <= 50 ? 4 : 8;
}

void WalkthroughHelp::deductWalkthroughCoins() {
  if (!core_.panels.opens(kWalkthrough.name)) return;
  // An empty callback, not a null one: pending() tests it, and confirm() would drop a request
  // without it.
  keep([](bool) {});
  updatePanel();
}

void WalkthroughHelp::updatePanel() {
  if (free()) {
    show(kFreeView);
  } else if (isEnoughCoinAvaiable()) {
    show(kConfirmView)["txt1.txt"].setText(std::to_string(price()));
  } else {
    sendToEarn(false);
  }
}

bool WalkthroughHelp::inTutorial() const {
  // loaded() is tested before the chapter is dereferenced.
  return chapterNo() == 1 && core_.chapter.loaded() && !core_.chapter->tutfinish2();
}

bool WalkthroughHelp::free() const {
  return inTutorial() || core_.record.arrWalkthroughEnabled->contains(chapterNo());
}

void WalkthroughHelp::deductCoins() {
  // A walkthrough opened free in the tutorial is not added to the list here, so chapter 1 costs 2
  // coins afterwards unless the list already holds it.
  if (!free()) {
    wallet_.charge(price());
    core_.record.arrWalkthroughEnabled->push(chapterNo());
  }
  gotoWalkthroughPage();
}

void WalkthroughHelp::gotoWalkthroughPage() {
  core_.record.arrWalkthroughEnabled.store();
  answer(true);
  wallet_.updateCoins();
  core_.chapter->updateCoins();
  const ArrayPtr links = core_.settings.value("arrWalkthroughUrl").array();
  core_.links.NativerUrl(links->get(chapterNo()).toText());
}

}  // namespace fm
