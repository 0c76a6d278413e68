/*
 * Passes the app's advert requests to the network and turns the network's reports into signals.
 * Until InitAdIronSource() has found the network supported, started_ stays false and requests load
 * or show nothing.
 */
#include "services/advert_service.h"

namespace fm {

AdvertService::AdvertService(Core& core, AdvertNetwork& network)
    : core_(core), network_(network), adspanel_(core.display.place(Layer::Notices, "adspanel")) {
  (*adspanel_)["btnClose"].onClick(owner_, [this] { adspanel_->visible = false; });
}

void AdvertService::InitAdIronSource() {
  if (!network_.supported()) return;
  network_.start(core_.settings.text("IRONSRC_APP_KEY"));
  // Has to be set before the load below, which does nothing while it is false.
  started_ = true;
  network_.reported.connect(owner_, [this](AdvertNetwork::Report report) { onReport(report); });
  LoadIronsourceInterstitials();
}

void AdvertService::ShowIronsourceInterstitials() {
  core_.sounds.soundOff();
  if (interstitialReady()) {
    network_.showInterstitial();
  } else {
    LoadIronsourceInterstitials();
  }
}

void AdvertService::LoadIronsourceInterstitials() {
  if (started_ && !network_.interstitialReady()) network_.loadInterstitial();
}

void AdvertService::displayIncentivizedAd() {
  // Set even when no video can play, so it records the request and not a showing.
  rewardbtnclk_ = true;
  if (started_ && network_.videoAvailable()) network_.showVideo();
}

void AdvertService::onReport(AdvertNetwork::Report report) {
  using enum AdvertNetwork::Report;
  switch (report) {
    case InterstitialShown:
    case VideoOpened:
      covered.emit();
      break;
    case InterstitialLoadFailed:
    case InterstitialShowFailed:
      // A failure asks for no new interstitial here, so a network that keeps failing does not
      // cause an endless loop of loads.
      interstitialOver.emit();
      break;
    case InterstitialClosed:
      onInterstitialAdClosed();
      break;
    case VideoRewarded:
      rewarded.emit();
      break;
    case VideoShowFailed:
      onRewardedVideoAdShowFailed();
      break;
    case VideoClosed:
      onRewardedVideoAdClosed();
      break;
  }
}

void AdvertService::onInterstitialAdClosed() {
  // The app resumes first, and the next interstitial is requested before the listeners learn that
  // this one is over.
  uncovered.emit();
  LoadIronsourceInterstitials();
  interstitialOver.emit();
}

void AdvertService::onRewardedVideoAdClosed() {
  adspanel_->visible = false;
  rewardedVideoClosed.emit();
  uncovered.emit();
}

void AdvertService::onRewardedVideoAdShowFailed() {
  // The notice needs a request by the player and shows once for it; the failure signal goes out
  // either way.
  if (core_.record.consent_showed() && rewardbtnclk_) {
    present(*adspanel_);
    rewardbtnclk_ = false;
  }
  rewardedVideoFailed.emit();
}

}  // namespace fm
