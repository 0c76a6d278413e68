#pragma once

#include "economy/chapter_end_reward.h"
#include "services/analytics_events.h"

namespace fm {

// A box of 3 to 5 coins that the title screen announces. Nothing in the game opens it.
class GiftBox {
 public:
  GiftBox(Core& core, CoinWallet& wallet, AnalyticsEvents& analytics);

  // Sets up the announcement on a new title screen.
  void InitDailyBonus(Element& title);
  void open();
  void getCoinFromGiftBox(int coins);

  Signal<> doubleUpWanted;
  Signal<> paid;

 private:
  // The next bonus; 0 when the stored place lies outside the table.
  int RandomBonus() const;
  void CheckGiftAvailability(Element& title) const;
  void FinboxFun();
  void ClaimYourGift();
  // The shower of coins has ended.
  void newcoinAniforGift();
  void AddBonusCoins();

  Core& core_;
  CoinWallet& wallet_;
  AnalyticsEvents& analytics_;
  ElementPtr BonusBox_;
  Owner owner_;
  Owner buttons_;
};

// One coin in place of the chapter's level-end reward. Nothing in the game opens it.
class LevelBonus {
 public:
  LevelBonus(Core& core, CoinWallet& wallet, ChapterEndReward& endReward,
             AnalyticsEvents& analytics);

  void open();

 private:
  void coinAniforlvlBonus();

  Core& core_;
  CoinWallet& wallet_;
  ChapterEndReward& endReward_;
  AnalyticsEvents& analytics_;
  ElementPtr levelBonus_;
  Owner owner_;
  Owner buttons_;
};

}  // namespace fm
