#pragma once

#include "economy/coin_wallet.h"
#include "services/analytics_events.h"

namespace fm {

// The daily gift's chests: one free coin, or three for a video.
class DailyGiftPanel {
 public:
  static constexpr int NEW_WATCH_VIDEO_COINS1 = 3;

  DailyGiftPanel(Core& core, CoinWallet& wallet, AnalyticsEvents& analytics);

  // Starts a new day: resets its flags and shows the panel.
  void show();

  // The panel shows and neither coin offer has been taken.
  bool claimable() const;
  // The video has closed: pays its coins if it was earned.
  void dailyrewardedgiftfun();
  bool LevelReward2 = false;  // the video was earned

  Signal<> videoWanted;
  // The panel has opened; its promotion slots are to be filled.
  Signal<Element&> opened;

 private:
  void Date_Changed();
  void wireChest(const std::string& name);
  void wireAnimation(const char* name);
  void open(const std::string& chest);
  void payCoins(int coins, bool forVideo);
  void showRows();

  Core& core_;
  CoinWallet& wallet_;
  AnalyticsEvents& analytics_;
  ElementPtr Daily_Gift_;
  Owner owner_;
  Owner notice_;
};

}  // namespace fm
