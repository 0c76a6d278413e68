/*
 * Checks a reported achievement, records it the first time its condition holds and slides in a
 * popup that offers its coins. Some conditions rest on counters and a run of chapters in the
 * record, which the report itself moves on. The popup's buttons work once its slide has ended, and
 * its claim goes through the same claim() as the achievements screen.
 */
#include "economy/achievements.h"

#include <algorithm>

namespace fm {

Achievements::Achievements(Core& core, CoinWallet& wallet)
    : core_(core),
      wallet_(wallet),
      backScreen_(core.display.place(Layer::Achievement, "backScreen")),
      achieveMsg1_(core.display.place(Layer::Achievement, "achieveMsg1")),
      Ac_mc_(core.display.place(Layer::Achievement, "Ac_mc")) {
  (*Ac_mc_)["btnClose1"].onPress(owner_, [this] { Ac_mc_->visible = false; });
}

void Achievements::AchievementFun(int id) {
  MainRecord& record = core_.record;
  // reached() must come first, and also run for an earned achievement: it advances the counts
  // behind 5, 7 and 9, while pushOnce() would already mark the id as earned.
  if (reached(id) && record.Arr_achieveFin->pushOnce(id)) {
    record.Arr_achieveFin.store();
    announce(id);
  }
  record.MainStorage();
}

void Achievements::TimeChecker() {
  // A chapter that is already in the run is skipped: with 4 and 5 in it, replaying 5 neither
  // breaks nor extends it.
  if (!core_.record.AchieveShow1->contains(core_.record.ssst())) AchievementFun(5);
}

bool Achievements::reached(int id) {
  MainRecord& record = core_.record;
  switch (id) {
    case 2:
      return record.ssst() == 39;
    case 4:
      return core_.chapter.timeValue >= 0 && core_.chapter.timeValue <= 300;
    case 5:
      return core_.chapter.at("cong") && extendRun();
    case 6:
      return record.ReplyUseCount() == 2;
    case 7:
      record.CollectKey.add(1);
      return record.CollectKey() >= 25;
    case 8:
      return record.ssst() == 56;
    case 9:
      record.FoundBarrel.add(1);
      return record.FoundBarrel() >= 2;
    default:
      return id >= 1 && id <= kAchievementCount;
  }
}

// With 3 and 4 in the run, chapter 5 makes three and succeeds; chapter 9 instead empties it, and
// three more are needed.
bool Achievements::extendRun() {
  std::vector<Value>& run = core_.record.AchieveShow1->items;
  // The chapter that breaks a run does not start the next one.
  if (run.empty() || run.back().toNumber() + 1 == core_.record.ssst()) {
    run.emplace_back(core_.record.ssst());
  } else {
    run.clear();
  }
  core_.record.AchieveShow1.storeCopy();
  return run.size() >= 3;
}

int Achievements::progress(int id) const {
  const MainRecord& record = core_.record;
  // An earned one stays at 100, even when its run of chapters is emptied later.
  if (record.Arr_achieveFin->contains(id)) return 100;
  double percent = 0;
  // Two chapters in a row show 80; a third gives 120, which the clamp cuts to 100.
  if (id == 5) percent = static_cast<double>(record.AchieveShow1->items.size()) * 40;
  if (id == 6) percent = record.ReplyUseCount() * 50.0;
  if (id == 7) percent = record.CollectKey() * 4.0;
  if (id == 9) percent = record.FoundBarrel() * 50.0;
  return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

bool Achievements::anyUnseen() const {
  for (int id = 1; id <= kAchievementCount; ++id) {
    if (core_.record.Arr_achieveFin->contains(id) && !core_.record.Arr_isAchieve->contains(id)) {
      return true;
    }
  }
  return false;
}

bool Achievements::claim(int id) {
  constexpr int kReward = 2;
  // Entered before the coins are paid, so a second claim returns false. Whether `id` is earned is
  // not tested here: the popup and the screen offer the claim for earned ones.
  if (!core_.record.Arr_isAchieveGet->pushOnce(id)) return false;
  core_.record.Arr_isAchieveGet.store();
  wallet_.earn(kReward);
  wallet_.updateCoins();
  acvMsg();
  return true;
}

void Achievements::acvMsg() { present(*Ac_mc_); }

void Achievements::announce(int id) {
  constexpr double kShownY = 570;
  GnoP_ = id;
  (*achieveMsg1_)["txt"].gotoAndStop(id);
  backScreen_->visible = true;
  present(*achieveMsg1_);
  core_.stage.tweens().start(showing_, *achieveMsg1_, 0.5, {.y = kShownY},
                             [this] { AchieveTween(); });
}

void Achievements::AchieveTween() {
  (*achieveMsg1_)["btnClose"].onPress(showing_, [this] { AchieveClose(); });
  (*achieveMsg1_)["share"].onPress(showing_, [this] { AchieveShare(); });
}

void Achievements::AchieveShare() {
  if (claim(GnoP_)) AchieveClose();
}

void Achievements::AchieveClose() {
  // Ends the slide and the button handlers together; y then returns to 0, so that the next popup
  // slides in again.
  showing_.drop();
  backScreen_->visible = false;
  achieveMsg1_->visible = false;
  achieveMsg1_->y = 0;
}

}  // namespace fm
