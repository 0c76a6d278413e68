#pragma once

#include "economy/daily_gift_panel.h"

namespace fm {

// Decides when the daily gift is due. Only the server's time counts, since the player can set the
// device's clock.
class DailyGiftClock {
 public:
  DailyGiftClock(Core& core, DailyGiftPanel& panel) : core_(core), panel_(panel) {}

  // At each entry of the title screen. Asks for the gift once a run, and twice in the very first.
  void enterTitle();
  // Shows the gift if it is due; otherwise asks the server whether it has become due.
  void dailyreward();

 private:
  void showGift();
  // Starts the date stamps.
  void Daily_ADinitTime();
  // One date stamp.
  void DailyAdTimeStart();
  void gettime(std::function<void(double seconds)> answered);
  void storeDate(Stored<int>& day, Stored<int>& month, Stored<int>& year);

  Core& core_;
  DailyGiftPanel& panel_;
  Owner owner_;
  Owner DailyAdTime_;  // stamps the local date while the gift is not due
};

}  // namespace fm
