#pragma once

#include "promotion/promo_package.h"
#include "services/analytics_events.h"

namespace fm {

inline constexpr char kNewGamePackage[] = "newGamepromotionsize1new";

// What the new-game feed said last.
struct CampaignFeed {
  bool newGamelaunch = false;      // a campaign runs
  std::string newGamelaunchLink;   // for the popup
  std::string newGamelaunchLink1;  // for the news panel
  std::string ChangeIdNewgame;     // the campaign's id
  int MaxsessionIdNewgame = 0;     // starts to skip after "remind me later"
  std::string PromoAirIDFullProm;  // the promoted game's store id
};

// The campaign's popup, from the stored package, and the player's three answers to it.
class NewGamePopup {
 public:
  NewGamePopup(Core& core, AnalyticsEvents& analytics, const CampaignFeed& feed)
      : core_(core), analytics_(analytics), feed_(feed) {}

  // Loads the stored package and shows it, unless a chapter is being played.
  void newGameSwfLoad();
  // Books the answer "remind me later".
  void bookReminder();

 private:
  // Shows the loaded popup.
  void NewgameComplete();
  void remindFun();
  void dontmcFun();
  void newgamenavigate();
  void close(const std::string& answer);
  void glitterFun();
  void showBadge(bool wanted);
  void log(const std::string& what);

  Core& core_;
  AnalyticsEvents& analytics_;
  const CampaignFeed& feed_;
  std::unique_ptr<PromoPackage> popup_;
  Owner owner_;
};

}  // namespace fm
