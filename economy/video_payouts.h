#pragma once

#include "economy/chapter_end_reward.h"
#include "economy/daily_gift_panel.h"
#include "economy/earn_coins_panel.h"
#include "services/advert_service.h"
#include "services/analytics_events.h"

namespace fm {

// Asks for rewarded videos, and decides by the panel that is open who is paid for one.
class VideoPayouts {
 public:
  struct Payees {
    std::vector<PaidHelp*> helps;  // in the order in which they claim a video
    EarnCoinsPanel& earnPanel;
    ChapterEndReward& endReward;
    DailyGiftPanel& dailyGift;
  };

  VideoPayouts(Core& core, CoinWallet& wallet, AdvertService& adverts, AnalyticsEvents& analytics,
               Payees payees);

  // The gift box's video, which pays double.
  void DoubleUp();

  // A video has paid coins that no reward panel claimed.
  Signal<> paid;

 private:
  void requestVideo();
  // The video button of any pay panel, and of the earn-coins panel.
  void WatchHintAd();
  void doWatchVideoAction();
  void payFromPanel(PaidHelp& help);
  void WatchVideoSuccess();
  void stopWaiting();

  Core& core_;
  CoinWallet& wallet_;
  AdvertService& adverts_;
  AnalyticsEvents& analytics_;
  Payees payees_;
  bool Addon_ADS_ = false;  // the next plain payout is doubled
  Owner owner_;
};

}  // namespace fm
