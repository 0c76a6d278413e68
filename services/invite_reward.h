#pragma once

#include "core/core.h"
#include "platform/services/device_services.h"
#include "services/analytics_events.h"
#include "services/coin_account.h"

namespace fm {

// Coins for friends who install the game through the player's link. The friend's app adds to a
// counter in the realtime database; the inviter's app offers it at its next start.
class InviteReward {
 public:
  static constexpr int refferalBonus = 2;  // coins for each friend

  InviteReward(Core& core, const DeviceServices& device, AnalyticsEvents& analytics,
               const CoinAccount& coins);

  // Credits whoever invited this install, and looks for this player's own reward.
  void start();
  // Shows the invite popup.
  void invitepopuptrue();

 private:
  void invitepopupfalse();
  void ShareFunForRefferal();
  void share_shareCompleteHandler();

  void gettingRefferalurl();
  void installReferrerEventHandler(const std::string& referrer);
  void vaidateUrl(const std::string& referrer);
  // Adds the bonus to that inviter's counter.
  void readRewardFromDatabase(const std::string& RefferalId);

  void checkSharedReward();
  void callrefferalRewrdPopUp(int counter);
  void refferalRewardClaimFun();
  void refferalRewardClaimClosefun();
  void refferalRewardcompeted();
  void addcoins(int coins);
  // Takes what was paid off the own counter; credits that came since the read stay.
  void deleteDatabase(int paid);
  void disconnectSetValue();

  Core& core_;
  ShareSheet& shareSheet_;
  RealtimeDatabase& database_;
  InstallReferrer& referrer_;
  AnalyticsEvents& analytics_;
  const CoinAccount& coins_;
  std::string encrptString_;  // this device's invite id, not scrambled
  std::int32_t key_;          // the scrambler's
  int Tempvalue_ = 0;         // the coins on offer
  ElementPtr Invitepopup_;
  ElementPtr refferalRewrdPopUp_;
  Owner sharing_;
  Owner owner_;
};

}  // namespace fm
