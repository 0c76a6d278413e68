/*
 * Shows the daily gift's chests and pays coins, either free or for a video. show() clears the
 * flags of the last gift, taps on open chests go to the coin or the key branch, and payCoins()
 * brings balance, buttons and chests up to date. The video takes two steps: the tap emits
 * videoWanted, and dailyrewardedgiftfun() pays if LevelReward2 was set.
 */
#include "economy/daily_gift_panel.h"

namespace fm {
namespace {

// The views of a chest; only an open one acts on a tap.
constexpr int kClosed = 1;
constexpr int kOpen = 2;
constexpr int kTaken = 3;
constexpr int kChestsInRow = 5;

}  // namespace

DailyGiftPanel::DailyGiftPanel(Core& core, CoinWallet& wallet, AnalyticsEvents& analytics)
    : core_(core),
      wallet_(wallet),
      analytics_(analytics),
      Daily_Gift_(core.display.place(Layer::Rewards, "Daily_Gift")) {
  for (int n = 1; n <= kChestsInRow; ++n) {
    wireChest('c' + std::to_string(n));
    wireChest('k' + std::to_string(n));
  }
  wireChest("c11");
  wireAnimation("coin1");
  wireAnimation("key1");
  // btnClose and exit_btn hide the whole panel; enter_inside hides exit_pop alone, and the panel
  // stays.
  for (const auto& [button, hidden] : {std::pair{"btnClose", Daily_Gift_.get()},
                                       {"exit_pop.exit_btn", Daily_Gift_.get()},
                                       {"exit_pop.enter_inside", Daily_Gift_->find("exit_pop")}}) {
    (*Daily_Gift_)[button].onClick(owner_, [this, hidden = hidden] {
      core_.sounds.btnSoundFun();
      hidden->visible = false;
    });
  }
}

// The handler keeps its own copy of the name, since the constructor passes temporary strings.
void DailyGiftPanel::wireChest(const std::string& name) {
  (*Daily_Gift_)[name].onClick(owner_, [this, name] {
    core_.sounds.btnSoundFun();
    // The frame is the chest's state, so a closed or taken chest sounds but does nothing more.
    if ((*Daily_Gift_)[name].frame() != kOpen) return;
    if (name.starts_with('c')) {
      AD_Click_coin(name);
    } else {
      AD_Click_key(name);
    }
  });
}

void DailyGiftPanel::wireAnimation(const char* name) {
  Element& animation = (*Daily_Gift_)[name];
  animation.bindFrame(2, owner_, [this] { core_.sounds.Playsound("coincollect"); });
  animation.bindFrame(animation.frameCount(), owner_, [this, &animation] {
    animation.gotoAndStop(1);
    wallet_.updateCoins();
  });
}

void DailyGiftPanel::show() {
  Element& panel = *Daily_Gift_;
  // Comes first, since btn_Changed() reads flags that this clears.
  Date_Changed();
  btn_Changed();
  // payCoins() hides these two and reveals btnClose, so a new gift has to undo both. The close
  // button thus stays away until coins have been paid.
  for (const char* offer : {"c1", "c11"}) panel[offer].visible = true;
  for (const char* later : {"btnClose", "freecoin", "watchvideocoin", "load1", "pros"}) {
    panel[later].visible = false;
  }
  panel["txtCoins"].setText(wallet_.balanceText());
  present(panel);
  opened.emit(panel);
}

void DailyGiftPanel::Date_Changed() {
  MainRecord& record = core_.record;
  for (int n = 1; n <= kChestsInRow; ++n) {
    record.FreeCoin[n].store(false);
    record.FreeKey[n].store(false);
  }
  record.FreeCoin11.store(false);
  record.Daily_one.store(false);
  record.videoadcount.store(0);
  record.videokeyadcount.store(0);
}

void DailyGiftPanel::AD_Click_coin(const std::string& chest) {
  Element& panel = *Daily_Gift_;
  if (chest == "c1") {
    // Stored before payCoins(), whose btn_Changed() then shows c1 as taken and c2 as open.
    core_.record.FreeCoin[1].store(true);
    analytics_.logDailyRewardAdEvent("DAILYREWARD_FREECOIN");
    payCoins(1, false);
  } else if (chest == "c11") {
    panel["pros"].visible = true;
    panel["pros"].gotoAndPlay(2);
    panel["watchvideocoin"].visible = true;
    videoWanted.emit();
  } else {
    // c2 gets here once c1 is taken: it counts as open, but a tap brings the notice and no coins.
    showNotice();
  }
}

void DailyGiftPanel::AD_Click_key(const std::string& chest) {
  if (chest == "k1") {
    core_.record.FreeKey[1].store(true);
    (*Daily_Gift_)["key1"].gotoAndPlay(2);
    btn_Changed();
    analytics_.logDailyRewardAdEvent("DAILYREWARD_FREEKEY");
  } else {
    showNotice();
  }
}

void DailyGiftPanel::showNotice() {
  Element& notice = (*Daily_Gift_)["load1"];
  notice.visible = true;
  // Restarts the two seconds: after taps at 0 and 1500 ms the notice hides at 3500, not at 2000.
  notice_.drop();
  core_.scheduler.after(notice_, 2000, [&notice] { notice.visible = false; });
}

bool DailyGiftPanel::claimable() const {
  // The free coin and the video exclude each other: either flag ends the offer until show() clears
  // both.
  return Daily_Gift_->visible && !core_.record.FreeCoin[1]() && !core_.record.FreeCoin11();
}

void DailyGiftPanel::dailyrewardedgiftfun() {
  if (std::exchange(LevelReward2, false) && claimable()) dailycalimclosefun();
}

void DailyGiftPanel::dailycalimclosefun() {
  core_.record.FreeCoin11.store(true);
  analytics_.logFull_Daily_RewardedVideoSuccess();
  payCoins(NEW_WATCH_VIDEO_COINS1, true);
}

void DailyGiftPanel::payCoins(int coins, bool forVideo) {
  Element& panel = *Daily_Gift_;
  wallet_.earn(coins);
  panel["txtCoins"].setText(wallet_.balanceText());
  panel["coin1"].gotoAndPlay(2);
  panel["btnClose"].visible = true;
  panel["freecoin"].visible = !forVideo;
  panel["watchvideocoin"].visible = forVideo;
  for (const char* gone : {"c1", "c11", "pros"}) panel[gone].visible = false;
  btn_Changed();
  wallet_.updateCoins();
}

void DailyGiftPanel::btn_Changed() {
  Element& panel = *Daily_Gift_;
  // Once the first chest is taken, it goes to frame 3, the second to 2 and the strip to 2; before
  // that they stand at 2, 1 and 1. Chests 3 to 5 are not touched.
  const auto showRow = [&panel](const std::string& prefix, const char* strip, bool firstTaken) {
    panel[prefix + '1'].gotoAndStop(firstTaken ? kTaken : kOpen);
    panel[prefix + '2'].gotoAndStop(firstTaken ? kOpen : kClosed);
    panel[strip].gotoAndStop(firstTaken ? 2 : 1);
  };
  showRow("c", "coinloader", core_.record.FreeCoin[1]());
  showRow("k", "keyloader", core_.record.FreeKey[1]());
  panel["c11"].gotoAndStop(core_.record.FreeCoin11() ? kTaken : kOpen);
}

}  // namespace fm
