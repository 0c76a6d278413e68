#pragma once

#include "economy/achievements_screen.h"
#include "economy/bonus_panels.h"
#include "economy/daily_gift_clock.h"
#include "economy/helps.h"
#include "economy/video_payouts.h"

namespace fm {

class Services;

// Everything that pays or charges coins.
class Economy {
 public:
  Economy(Core& core, Services& services);

  // The earn-coins panel and the five pay panels; their packages must have been loaded.
  void createPanels();
  // For the back key: hides those six without an answer to the chapter, as the player closes them.
  void hidePanels();

  CoinWallet wallet;
  HintHelp hint;
  PuzzleSkipHelp puzzleSkip;
  PuzzleVideoHelp puzzleVideo;
  ChapterSkipHelp chapterSkip;
  WalkthroughHelp walkthrough;
  EarnCoinsPanel earnPanel;
  ChapterEndReward endReward;
  DailyGiftPanel dailyGift;
  DailyGiftClock dailyGiftClock;
  GiftBox giftBox;
  LevelBonus levelBonus;
  Achievements achievements;

 private:
  std::vector<PaidHelp*> helps();
  void connectServices(Services& services);

  AchievementsScreen achievementsScreen_;
  VideoPayouts payouts_;
  Owner owner_;
};

}  // namespace fm
