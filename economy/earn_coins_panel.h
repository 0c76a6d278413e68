#pragma once

#include <vector>

#include "economy/paid_help.h"

namespace fm {

// Where the player gets coins for a video. It remembers the help that lacked them and goes on with
// that help once the balance covers its price.
class EarnCoinsPanel {
 public:
  EarnCoinsPanel(Core& core, CoinWallet& wallet, std::vector<PaidHelp*> helps);

  // Creates the panel, hidden.
  void calEarnPage();
  bool visible() const { return mcEarnCoins_ && mcEarnCoins_->visible; }

  // Opens the panel for `state`, or for the help that LevelID names.
  void earnCoins(EarnState state = JUST_EARN_COINS);
  // Opens the panel for no help at all.
  void coinPanel();
  // Without going on with a help.
  void hide();
  // The same, as the player closes it.
  void close();
  // Hides the panel and forgets the blocked help.
  void reset();
  // Goes on with the blocked help if the balance now covers it.
  void checkYouHaveEnoughCoins();

  void startWaiting();
  void stopWaiting();

  Signal<> videoWanted;
  Signal<> inviteWanted;

 private:
  Element& panel() const { return (*mcEarnCoins_)["mcEarnCoins"]; }
  void declareFun();
  void showCoinsPanel(bool shown);
  void showBalances();

  Core& core_;
  CoinWallet& wallet_;
  std::vector<PaidHelp*> helps_;
  ElementPtr mcEarnCoins_;  // the holder of the panel
  ElementPtr mcGiftNotFound_;
  EarnState selectedState_ = JUST_EARN_COINS;
  // The help whose get-coins button was pressed; it overrides the state of a later opening.
  EarnState LevelID_ = JUST_EARN_COINS;
  Owner owner_;
};

}  // namespace fm
