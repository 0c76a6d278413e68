#pragma once

#include "economy/coin_wallet.h"

namespace fm {

// The level-end reward: coins for a video, offered over a chapter's completion until claimed.
class ChapterEndReward {
 public:
  ChapterEndReward(Core& core, CoinWallet& wallet);

  // A fifth of the chapter's spend tally, and at least 2.
  static int NumofRewardsGiven(int tally);
  // Offers the current chapter's reward, unless it was taken in this run.
  void Progress_Reward();
  // Marks the current chapter's reward as claimed for good.
  void CheckLevelBonusStatus();

  // The offer shows and has not been taken.
  bool claimable() const;
  // The video has closed: pays the reward if the video was earned.
  void rewardadgiftfun();
  bool LevelReward1 = false;  // the video was earned

  Signal<> videoWanted;
  // The panel has opened; its promotion slots are to be filled.
  Signal<Element&> opened;
  // The panel has closed after a claim, over this completion panel.
  Signal<Element&> claimed;

 private:
  void RewardFun();
  // The two video buttons: the first can be tapped again, the second works once.
  void getProgress_Reward();
  void getProgress_RewardAd();
  // Pays the reward and starts the claim animation.
  void calimclosefun();
  void Rewardclaim();
  // Back to the completion panel; after a claim also when the animation is cut short.
  void closebtnfun();
  void close();

  Core& core_;
  CoinWallet& wallet_;
  ElementPtr Reward_Panel_;
  int numRewards_ = 0;
  Owner owner_;
  Owner offer_;    // the two video buttons
  Owner showing_;  // the close button, and the delay after the claim
};

}  // namespace fm
