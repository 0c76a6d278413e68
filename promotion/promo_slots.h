#pragma once

#include "promotion/promo_feed.h"
#include "services/analytics_events.h"

namespace fm {

// Where the slot that was filled last sits. The first flag that is true chooses a tap's event.
struct PromoContext {
  bool Dailyreward_promo = false;
  bool Levelendreward_promo = false;
  bool congrate_promo = false;
  bool pause_promo = false;
  bool deactivate_promo = false;
  bool Exit_promo = false;
};

// Fills the promotion slots of three panels with the reward and exit packages, or with a store
// button while those are not loaded, and serves the packages' calls.
class PromoSlots {
 public:
  PromoSlots(Core& core, AnalyticsEvents& analytics);

  void RewardpromotionHandler() { reward_.request(); }
  void ExitpromotionHandler() { exit_.request(); }

  void fillLevelEndReward(Element& panel);
  void fillDailyGift(Element& panel);
  // The completion panel.
  void Pause_promo_init2(Element& panel);

  // The level-end reward may still be offered, so the completion panel leaves the package to it.
  bool LevelEndPromo = false;
  PromoContext context;

 private:
  struct Callback;

  void DailyReward_promo_init1(Element& panel, bool daily, int category);
  void Daily_promo_init1(Element& panel, bool daily, int category);
  // The store button of a slot, in place of a package.
  struct Offline {
    int row;
    bool alwaysLogged;
  };
  void fill(Element& slot, PromoPackage* package, Point size, int heading, Offline offline);
  // The two forms of any slot. The first is false when there is no package or its script fails.
  bool dailyOnline_promo(Element& slot, PromoPackage* package, Point size, int heading);
  void dailyoffline_promo(Element& slot, int row, bool alwaysLogged);
  void offerNames(Sandbox& script, bool forExit);
  void logTap(const Callback& callback, Sandbox& script);

  Core& core_;
  AnalyticsEvents& analytics_;
  PromoFeed reward_;
  PromoFeed exit_;
  Owner owner_;
};

}  // namespace fm
