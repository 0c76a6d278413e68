/*
 * Shows the earn-coins panel and leads the player back from it to the help that ran short. A
 * help's shortOfCoins opens the panel for that help's state; when the close button is pressed or
 * the check is called from elsewhere, the balance is compared with the help's price and a waiting
 * request goes on. LevelID_ and selectedState_ carry the blocked help between those steps.
 * calEarnPage must run before the balances can be drawn, since they are written into the panel it
 * creates.
 */
#include "economy/earn_coins_panel.h"

#include <algorithm>

namespace fm {

EarnCoinsPanel::EarnCoinsPanel(Core& core, CoinWallet& wallet, std::vector<PaidHelp*> helps)
    : core_(core),
      wallet_(wallet),
      helps_(std::move(helps)),
      mcGiftNotFound_(core.display.place(Layer::Notices, "mcGiftNotFound")) {
  (*mcGiftNotFound_)["btnClose"].onClick(owner_, [this] {
    core_.sounds.btnSoundFun();
    mcGiftNotFound_->visible = false;
  });
  wallet_.changed.connect(owner_, [this] { showBalances(); });
  core.panels.add("mcEarnCoins", [this] { hide(); });
  for (PaidHelp* help : helps_) {
    help->shortOfCoins.connect(owner_, [this, help](bool chosen) {
      // Only a press on the get-coins button is remembered in LevelID_; otherwise the state lives
      // in selectedState_ alone, until the next hide().
      if (chosen) LevelID_ = help->state();
      earnCoins(help->state());
    });
  }
}

void EarnCoinsPanel::calEarnPage() {
  if (mcEarnCoins_) mcEarnCoins_->remove();
  mcEarnCoins_ = core_.stage.createHolder("mcEarnCoins");
  mcEarnCoins_->visible = false;
  mcEarnCoins_->add(core_.getClass("earncoin_mc")).name = "mcEarnCoins";
  core_.display.layer(Layer::EarnCoins).add(mcEarnCoins_);
  declareFun();
  wallet_.open();
}

void EarnCoinsPanel::declareFun() {
  Element& special = panel()["combo_panel1.special"];
  special["mcWatchVideo"].onClick(owner_, [this] {
    core_.sounds.btnSoundFun();
    videoWanted.emit();
  });
  special["inviteshare"].onPress(owner_, [this] { inviteWanted.emit(); });
  panel()["bonusearn"].onClick(owner_, [this] { present(*mcGiftNotFound_); });
  panel()["btnClose"].onClick(owner_, [this] {
    core_.sounds.btnSoundFun();
    showCoinsPanel(false);
    core_.panels.closed("mcEarnCoins");
    // Before hide(), which clears selectedState_: a help that was not chosen by its button would
    // otherwise be lost to the check.
    checkYouHaveEnoughCoins();
    hide();
  });
}

void EarnCoinsPanel::earnCoins(EarnState state) {
  if (!mcEarnCoins_ || !core_.panels.opens("mcEarnCoins")) return;
  selectedState_ = LevelID_ != JUST_EARN_COINS ? LevelID_ : state;
  stopWaiting();
  showCoinsPanel(true);
  wallet_.updateCoins();
}

void EarnCoinsPanel::showCoinsPanel(bool shown) {
  if (!mcEarnCoins_) return;
  if (shown) {
    present(*mcEarnCoins_);
  } else {
    mcEarnCoins_->visible = false;
  }
}

void EarnCoinsPanel::coinPanel() {
  core_.stage.meter().charge(kOpeningCost);
  // Cleared first, or earnCoins would open for the remembered help instead.
  LevelID_ = JUST_EARN_COINS;
  earnCoins();
}

void EarnCoinsPanel::hide() {
  showCoinsPanel(false);
  selectedState_ = JUST_EARN_COINS;
}

void EarnCoinsPanel::close() {
  if (visible()) core_.panels.closed("mcEarnCoins");
  hide();
}

void EarnCoinsPanel::reset() {
  hide();
  LevelID_ = JUST_EARN_COINS;
}

void EarnCoinsPanel::checkYouHaveEnoughCoins() {
  wallet_.updateCoins();
  const EarnState state = LevelID_ != JUST_EARN_COINS ? LevelID_ : selectedState_;
  // JUST_EARN_COINS is the state of no help, so the search then ends without a match.
  const auto blocked = std::ranges::find(helps_, state, &PaidHelp::state);
  if (blocked == helps_.end() || !(*blocked)->isEnoughCoinAvaiable()) return;
  // The state is cleared before the help resumes, as resuming may show its own panel.
  reset();
  if ((*blocked)->pending()) (*blocked)->resume();
}

void EarnCoinsPanel::startWaiting() {
  if (!visible()) return;
  Element& spinner = panel()["combo_panel1.special.pros1"];
  spinner.visible = true;
  spinner.gotoAndPlay(2);
}

void EarnCoinsPanel::stopWaiting() {
  if (!mcEarnCoins_) return;
  Element& spinner = panel()["combo_panel1.special.pros1"];
  spinner.visible = false;
  spinner.gotoAndStop(1);
}

void EarnCoinsPanel::showBalances() {
  panel()["TtxtCoins1"].setText(wallet_.balanceText());
  panel()["keycount.Ttxtkey"].setText(std::to_string(core_.record.NewTotalKeyCount()));
}

}  // namespace fm
