/*
 * Offers coins for a video over a completed chapter, pays them once and then hands back to the
 * completion panel. The entrance ends by arming the buttons, a video button emits videoWanted, and
 * rewardadgiftfun() pays if LevelReward1 was set. The claim animation then leads to a delayed
 * close that emits claimed. offer_ and showing_ hold the handlers, so that close() can end the
 * panel at any of these stages.
 */
#include "economy/chapter_end_reward.h"

#include <algorithm>

namespace fm {
namespace {

constexpr int kEntranceEnd = 21;
constexpr int kClaimAnimationEnd = 35;

}  // namespace

ChapterEndReward::ChapterEndReward(Core& core, CoinWallet& wallet)
    : core_(core),
      wallet_(wallet),
      Reward_Panel_(core.display.place(Layer::Rewards, "Reward_Panel")) {
  Element& panel = *Reward_Panel_;
  panel.bindFrame(kEntranceEnd, owner_, [this] { RewardFun(); });
  panel["Animmc"].bindFrame(kClaimAnimationEnd, owner_, [this] { Rewardclaim(); });
  core_.chapter.runEnded.connect(owner_, [this] { close(); });
}

// A tally of 17 gives 3; one below 15 gives 2.
int ChapterEndReward::NumofRewardsGiven(int tally) { return std::max(2, tally / 5); }

void ChapterEndReward::Progress_Reward() {
  if (core_.record.Arr_levelReward->contains(core_.record.ssst())) return;
  close();
  // Fixed at the opening. handOverTally() must have run before, or this is the tally of an earlier
  // completion.
  numRewards_ = NumofRewardsGiven(wallet_.UseCoinCount());
  Element& panel = *Reward_Panel_;
  panel["Txt"].setText(wallet_.balanceText());
  panel["bgcoin"].visible = true;
  panel["bgcoin.ctxt"].setText(std::to_string(numRewards_));
  present(panel);
  panel.gotoAndPlay(2);
  opened.emit(panel);
}

void ChapterEndReward::RewardFun() {
  Element& panel = *Reward_Panel_;
  // Held by showing_, so that closing still works after a claim has dropped offer_.
  panel["btnclose"].onClick(showing_, [this] { closebtnfun(); });
  panel["claim"].onClick(offer_, [this] { getProgress_Reward(); });
  panel["watchAD"].onClick(offer_, [this] { getProgress_RewardAd(); });
}

void ChapterEndReward::getProgress_Reward() {
  (*Reward_Panel_)["pros"].gotoAndPlay(2);
  videoWanted.emit();
}

void ChapterEndReward::getProgress_RewardAd() {
  Element& panel = *Reward_Panel_;
  panel["watchAD"].off(Input::Click, offer_);
  panel["pros1"].gotoAndPlay(2);
  videoWanted.emit();
}

bool ChapterEndReward::claimable() const {
  return Reward_Panel_->visible && !core_.record.Arr_levelReward->contains(core_.record.ssst());
}

void ChapterEndReward::rewardadgiftfun() {
  // The flag is used up even when nothing can be claimed, so one video cannot pay for a later
  // offer.
  if (std::exchange(LevelReward1, false) && claimable()) calimclosefun();
}

void ChapterEndReward::calimclosefun() {
  // Paid now, so that nothing the player does during the animation can lose or repeat it.
  core_.record.Arr_levelReward->push(core_.record.ssst());
  core_.record.Arr_levelReward.store();
  wallet_.earn(numRewards_);
  CheckLevelBonusStatus();
  wallet_.updateCoins();
  offer_.drop();
  Element& panel = *Reward_Panel_;
  for (const char* spinner : {"pros", "pros1"}) panel[spinner].gotoAndStop(1);
  panel["bgcoin"].visible = false;
  panel["Animmc"].gotoAndPlay(2);
}

void ChapterEndReward::Rewardclaim() {
  (*Reward_Panel_)["Txt"].setText(wallet_.balanceText());
  core_.sounds.Playsound("coincollect");
  core_.scheduler.after(showing_, 500, [this] { closebtnfun(); });
}

void ChapterEndReward::closebtnfun() {
  // Must be read before close(): that hides the panel, which makes claimable() false, and an
  // untaken offer would look like a claimed one.
  const bool taken = !claimable();
  close();
  if (!taken || !core_.chapter.at("cong")) return;
  claimed.emit(*core_.chapter->mcGameCong());
  core_.sounds.congsound();
}

void ChapterEndReward::CheckLevelBonusStatus() {
  storeChapterSlot(core_.record, core_.record._LevelBonusClaimed, 1);
  core_.record.MainStorage();
}

void ChapterEndReward::close() {
  LevelReward1 = false;
  offer_.drop();
  // Also cancels the 500 ms delay from Rewardclaim(), so an early close is not followed by a
  // second one.
  showing_.drop();
  Element& panel = *Reward_Panel_;
  panel.visible = false;
  panel.gotoAndStop(1);
  for (const char* animation : {"Animmc", "pros", "pros1"}) panel[animation].gotoAndStop(1);
}

}  // namespace fm
