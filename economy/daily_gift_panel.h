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
  // An open chest of the coin row, or of the key row, was tapped.
  void AD_Click_coin(const std::string& chest);
  void AD_Click_key(const std::string& chest);
  void showNotice();
  // Pays the video's coins.
  void dailycalimclosefun();
  void payCoins(int coins, bool forVideo);
  // Sets the views of both rows from the day's flags.
  void btn_Changed();

  Core& core_;
  CoinWallet& wallet_;
  AnalyticsEvents& analytics_;
  ElementPtr Daily_Gift_;
  Owner owner_;
  Owner notice_;
};

}  // namespace fm
