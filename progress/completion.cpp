/*
 * Settles a chapter once it has been finished or skipped. shared_object() stops sound and clock,
 * hands over the tally, fills the panel, updates and saves the record, and only then turns to the
 * reward, the score and the cloud. The panel's timers, its presses and the delayed reward belong
 * to panel_, which is dropped when the run ends, so they do not outlast the run. The press on Next
 * leaves the chapter and either starts the following one or, at the start of a new case, goes to
 * the main menu.
 */
#include "progress/completion.h"

#include "economy/economy.h"
#include "promotion/promotions.h"
#include "services/services.h"

namespace fm {
namespace {

constexpr int kMostStars = 5;
constexpr int kContactInterval = 5;  // chapters
constexpr double kApplause = 1600;   // ms for which replay and comment take no press
constexpr double kRewardDelay = 200;

}  // namespace

Completion::Completion(Core& core, Services& services, Promotions& promotions, Economy& economy,
                       LevelFiles& files, ChapterPackages& packages, ChapterHost& host,
                       ChapterSelection& selection)
    : core_(core),
      services_(services),
      promotions_(promotions),
      economy_(economy),
      files_(files),
      packages_(packages),
      host_(host),
      selection_(selection) {
  core_.chapter.runEnded.connect(owner_, [this] { panel_.drop(); });
}

void Completion::shared_object(int chapter) {
  if (!core_.chapter.loaded() || !isChapter(chapter)) return;
  MainRecord& record = core_.record;
  // Read once up front, because the flag is cleared below before the reward is decided.
  const bool skipped = record.levelComplete();
  Element* panel = core_.chapter->mcGameCong();

  core_.sounds.soundOff();
  core_.sounds.congsound();
  if (!skipped) core_.sounds.Playsound("clap");
  core_.chapter->stopClock();
  // This comes before fillPanel(), which prints the wallet's balance.
  economy_.wallet.handOverTally();
  if (panel) fillPanel(*panel, chapter, skipped);

  book(chapter, skipped);
  forgetRun(chapter);
  countCompleted(chapter);
  record.levelComplete.store(false);
  record.MainStorage();

  if (!skipped && record._LevelBonusClaimed->get(chapter).toInt() != 1) offerReward();
  report(chapter);
  if (panel) promotions_.otherGames.advanceStrip(*panel);
}

void Completion::fillPanel(Element& panel, int chapter, bool skipped) {
  for (const char* name : {"playagnbtn1", "commentMc"}) {
    // A skipped chapter gets no applause, so its buttons work at once; after a finish they wait
    // 1600 ms.
    panel[name].takesInput = skipped;
    core_.scheduler.after(panel_, kApplause,
                          [button = panel[name].ptr()] { button->takesInput = true; });
  }
  for (int star = 1; star <= kMostStars; ++star) {
    panel["star.st" + std::to_string(star)].visible = !skipped;
  }
  panel["timeText"].setText(core_.chapter->clockText());
  panel["starText"].setText(economy_.wallet.balanceText());
  panel["levelNo"].setText(std::to_string(chapter));
  panel["commentMc"].onPress(panel_, [this] { core_.sounds.btnSoundFun(); });
  // Hiding Next on the last chapter also keeps onclikFFFunNextlevel() from looking up the case of
  // a chapter past the end.
  panel["mcNext"].visible = chapter != kChapterCount;
  panel["mcNext"].onPress(panel_, [this] { onclikFFFunNextlevel(); });
  promotions_.slots.LevelEndPromo = !core_.record.Arr_levelReward->contains(chapter);
  promotions_.slots.Pause_promo_init2(panel);
  promotions_.banner.CheckPromoArea();
}

void Completion::book(int chapter, bool skipped) {
  MainRecord& record = core_.record;
  record.DeleteCheckArray->push(chapter);
  record.DeleteCheckArray.store();
  // This chapter's own copy is spared, while those of the other completed chapters go.
  packages_.DeleteFileCheck(chapter);
  if (chapter == 1) record.tutorial.store(true);
  // Five stars are final. A lower count gives way to that of the latest run, and a skip leaves it
  // alone.
  if (!skipped && record.StarArray->get(chapter).toInt() != kMostStars) {
    record.StarArray->set(chapter, core_.chapter.starCount);
    record.StarArray.storeCopy();
  }
  record.LastEntryLevel.store(chapter);
  // Completing a chapter opens the next one, and pushOnce lets a replay do so again without a
  // second entry.
  record.arrWaitingRemove->pushOnce(chapter + 1);
  record.arrWaitingRemove.store();
}

void Completion::forgetRun(int chapter) {
  core_.record.sharedobj3->set(gameKey(chapter), makeRecord());
  files_.startAnew(chapter);
  core_.chapter->forgetHandedRecord();
  core_.chapter->unbindRecord();
  core_.chapter.timeValue = core_.chapter->timeCount();
}

void Completion::countCompleted(int chapter) {
  MainRecord& record = core_.record;
  record.completed->set(gameKey(chapter), true);
  record.completed.store();
  // Counted afresh instead of raised by one, so that completing a chapter again does not count it
  // twice.
  int count = 0;
  for (int each = 1; each <= kChapterCount; ++each) count += isCompleted(record, each) ? 1 : 0;
  record.LearderValue.store(count);
}

void Completion::offerReward() {
  core_.scheduler.after(panel_, kRewardDelay, [this] {
    // Checked after the delay, as the chapter may have moved on from "cong" within the 200 ms.
    if (core_.chapter.at("cong")) economy_.endReward.Progress_Reward();
  });
}

void Completion::report(int chapter) {
  services_.games.submitScore();
  // True after chapters 5, 10, 15 and so on.
  if (chapter % kContactInterval == 0) promotions_.support.showAfterChapter();
  services_.cloud.CheckNetBeforeSave();
  services_.analytics.logLevelEndEvent(std::to_string(chapter));
}

void Completion::onclikFFFunNextlevel() {
  MainRecord& record = core_.record;
  const int next = core_.chapter.walkNO + 1;
  const Case& nextCase = caseOf(next);
  record.ssst.store(next);
  host_.MainMenu();
  // A chapter further into a case starts at once. The first chapter of a case is not started; the
  // new case is noted for the selection screen instead, and the player lands on the main menu.
  if (next != nextCase.firstChapter) {
    host_.GameLoadfun();
    return;
  }
  selection_.caseLevel = nextCase.number;
  record.caseEnter.store(nextCase.number);
  record.lastEnter.store(nextCase.number);
  record.MainStorage();
  core_.screens.go(Screen::MainLevel);
}

}  // namespace fm
