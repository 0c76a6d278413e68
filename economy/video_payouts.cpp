/*
 * Requests rewarded videos and settles who is paid once the advert service reports one as
 * rewarded. The panels' video buttons and DoubleUp() meet in requestVideo(); the reward comes back
 * through doWatchVideoAction(), which picks a pay panel, the end reward, the daily gift or a plain
 * coin payout. A closed or failed video ends the waiting that the request began.
 */
#include "economy/video_payouts.h"

#include <algorithm>

namespace fm {

VideoPayouts::VideoPayouts(Core& core, CoinWallet& wallet, AdvertService& adverts,
                           AnalyticsEvents& analytics, Payees payees)
    : core_(core),
      wallet_(wallet),
      adverts_(adverts),
      analytics_(analytics),
      payees_(std::move(payees)) {
  for (PaidHelp* help : payees_.helps) {
    help->videoWanted.connect(owner_, [this] { WatchHintAd(); });
  }
  payees_.earnPanel.videoWanted.connect(owner_, [this] { WatchHintAd(); });
  payees_.endReward.videoWanted.connect(owner_, [this] { requestVideo(); });
  payees_.dailyGift.videoWanted.connect(owner_, [this] { requestVideo(); });

  adverts_.rewarded.connect(owner_, [this] { doWatchVideoAction(); });
  adverts_.rewardedVideoClosed.connect(owner_, [this] {
    payees_.endReward.rewardadgiftfun();
    payees_.dailyGift.dailyrewardedgiftfun();
    stopWaiting();
  });
  adverts_.rewardedVideoFailed.connect(owner_, [this] {
    // A failed video takes its doubling with it, so a later plain video does not pay 2.
    Addon_ADS_ = false;
    stopWaiting();
  });
}

void VideoPayouts::DoubleUp() {
  Addon_ADS_ = true;
  requestVideo();
}

void VideoPayouts::requestVideo() {
  payees_.earnPanel.startWaiting();
  adverts_.displayIncentivizedAd();
}

void VideoPayouts::WatchHintAd() {
  requestVideo();
  // Despite its name the event stands for the request; the reports built on it rely on that.
  if (core_.record.ssst() != 0) analytics_.logRewardVideoSuccessEvent();
}

void VideoPayouts::doWatchVideoAction() {
  const bool earnPanelOpen = payees_.earnPanel.visible();
  // The first visible panel in list order wins, even over a claimable end reward or daily gift.
  const auto help = std::ranges::find_if(payees_.helps, &PaidHelp::visible);
  if (help != payees_.helps.end()) {
    payFromPanel(**help);
  } else if (!earnPanelOpen && core_.chapter.loaded() && payees_.endReward.claimable()) {
    payees_.endReward.LevelReward1 = true;
  } else if (!earnPanelOpen && payees_.dailyGift.claimable()) {
    payees_.dailyGift.LevelReward2 = true;
  } else {
    WatchVideoSuccess();
  }
}

void VideoPayouts::payFromPanel(PaidHelp& help) {
  wallet_.earn(1);
  wallet_.updateCoins();
  // The coin is paid before this test so that it counts here; while coins are still short, the
  // earn-coins panel is left as it is.
  if (!help.isEnoughCoinAvaiable()) return;
  payees_.earnPanel.reset();
  if (help.pending()) help.updatePanel();
}

void VideoPayouts::WatchVideoSuccess() {
  // exchange() clears the flag as it reads it, so one DoubleUp() turns one payout into 2 coins and
  // the next is 1 again.
  wallet_.earn(std::exchange(Addon_ADS_, false) ? 2 : 1);
  payees_.earnPanel.checkYouHaveEnoughCoins();
  paid.emit();
}

void VideoPayouts::stopWaiting() {
  payees_.earnPanel.stopWaiting();
  for (PaidHelp* help : payees_.helps) help->stopWaiting();
}

}  // namespace fm
