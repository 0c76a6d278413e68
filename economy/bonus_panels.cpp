/*
 * Runs two reward panels that pay when their coin animation ends, not when the player taps. open()
 * shows a panel with its coins at rest, a claim drops the buttons and plays the coins from frame
 * 2, and their last frame calls the method that pays, stores and hides the panel. The constructors
 * bind these frames once, while the buttons are bound anew for an opening.
 */
#include "economy/bonus_panels.h"

#include <array>

namespace fm {
namespace {

// Wires what the two panels share: a balance, and a shower of coins with applause and an end.
void wireCelebration(Core& core, CoinWallet& wallet, const Owner& owner, Element& panel,
                     const std::function<void()>& ended) {
  Element& coin = panel["coin"];
  coin.bindFrame(3, owner, [&core] { core.sounds.Playsound("clap"); });
  coin.bindFrame(coin.frameCount(), owner, ended);
  wallet.changed.connect(owner,
                         [&wallet, &panel] { panel["TxtCoins"].setText(wallet.balanceText()); });
}

// An earlier shower leaves the coins on a late frame; frame 1 resets them before the panel is
// seen.
void showAtRest(Element& panel, const CoinWallet& wallet) {
  panel["coin"].gotoAndStop(1);
  panel["TxtCoins"].setText(wallet.balanceText());
  present(panel);
}

}  // namespace

GiftBox::GiftBox(Core& core, CoinWallet& wallet, AnalyticsEvents& analytics)
    : core_(core),
      wallet_(wallet),
      analytics_(analytics),
      BonusBox_(core.display.place(Layer::Rewards, "BonusBox")) {
  BonusBox_->bindFrame(BonusBox_->frameCount(), owner_, [this] { FinboxFun(); });
  wireCelebration(core_, wallet_, owner_, *BonusBox_, [this] { newcoinAniforGift(); });
}

int GiftBox::RandomBonus() const {
  constexpr std::array BonusRewards = {0, 3, 4, 5, 3, 4, 5, 3};
  const std::uint32_t place = core_.record.RewardStance();
  // Place 1 gives 3 and place 3 gives 5, while 0 and anything from 8 on give 0. A negative place
  // turns into a huge unsigned number and so gives 0 as well.
  return place < BonusRewards.size() ? BonusRewards.at(place) : 0;
}

void GiftBox::InitDailyBonus(Element& title) {
  BonusBox_->visible = false;
  title["Nxt_Reward_txt"].setText(std::to_string(RandomBonus()));
  CheckGiftAvailability(title);
}

void GiftBox::CheckGiftAvailability(Element& title) const {
  for (const char* name : {"GiftTimer", "bonus"}) {
    title[name].visible = !core_.record.isGiftBoxAvaiable();
  }
}

void GiftBox::open() {
  Element& box = *BonusBox_;
  for (const char* figure : {"r1", "r2"}) box[figure].setText(std::to_string(RandomBonus()));
  box["pros"].gotoAndStop(1);
  showAtRest(box, wallet_);
  box.gotoAndPlay(2);
}

void GiftBox::FinboxFun() {
  Element& box = *BonusBox_;
  box["clm"].onClick(buttons_, [this] { ClaimYourGift(); });
  box["watchAD"].onClick(buttons_, [this, &box] {
    box["pros"].gotoAndPlay(2);
    doubleUpWanted.emit();
  });
}

void GiftBox::ClaimYourGift() {
  // A second tap during the shower would otherwise start it again.
  buttons_.drop();
  (*BonusBox_)["coin"].gotoAndPlay(2);
}

void GiftBox::newcoinAniforGift() {
  // The box hides 320 ms later, but the coins are paid at once.
  core_.scheduler.after(owner_, 320, [this] { BonusBox_->visible = false; });
  core_.sounds.FinishSound();
  AddBonusCoins();
}

void GiftBox::AddBonusCoins() {
  constexpr double GtotalReduce = 86401;  // the seconds that the next box takes
  MainRecord& record = core_.record;
  record.GtaotalRtime.set(GtotalReduce);
  record.GsaveTime.set(0);
  record.GofferTimeFinish.store(true);
  record.RewardStance.store();
  // If the title is current, its timer must appear now; otherwise CheckGiftAvailability() sees to
  // it on the next title screen.
  if (core_.screens.current() == Screen::Title) core_.screens.view()["GiftTimer"].visible = true;
  getCoinFromGiftBox(RandomBonus());
  analytics_.logLevelBonusEvent();
}

void GiftBox::getCoinFromGiftBox(int coins) {
  // Coins and flag go into the record before updateCoins(), which shows the balance and ends with
  // MainStorage().
  wallet_.earn(coins);
  core_.record.isGiftBoxAvaiable.store(false);
  wallet_.updateCoins();
  paid.emit();
}

LevelBonus::LevelBonus(Core& core, CoinWallet& wallet, ChapterEndReward& endReward,
                       AnalyticsEvents& analytics)
    : core_(core),
      wallet_(wallet),
      endReward_(endReward),
      analytics_(analytics),
      levelBonus_(core.display.place(Layer::Rewards, "levelBonus")) {
  wireCelebration(core_, wallet_, owner_, *levelBonus_, [this] { coinAniforlvlBonus(); });
}

void LevelBonus::open() {
  Element& panel = *levelBonus_;
  showAtRest(panel, wallet_);
  panel["claim"].onClick(buttons_, [this, &panel] {
    // Drops the close button too, so the panel stays until the coins have landed and been paid.
    buttons_.drop();
    panel["coin"].gotoAndPlay(2);
  });
  panel["btnClose"].onClick(buttons_, [&panel] { panel.visible = false; });
}

void LevelBonus::coinAniforlvlBonus() {
  core_.scheduler.after(owner_, 300, [this] { levelBonus_->visible = false; });
  // Earned before CheckLevelBonusStatus(), as that calls MainStorage() and the record should hold
  // the coin together with its mark.
  wallet_.earn(1);
  endReward_.CheckLevelBonusStatus();
  wallet_.updateCoins();
  analytics_.logLevelBonusEvent();
}

}  // namespace fm
