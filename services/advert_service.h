#pragma once

#include "core/core.h"
#include "platform/services/advert_network.h"

namespace fm {

// Keeps one interstitial preloaded, and plays rewarded videos on request. What a video pays is
// for the listeners to decide.
class AdvertService {
 public:
  AdvertService(Core& core, AdvertNetwork& network);

  // Starts the ad-mediation service.
  void InitAdIronSource();

  bool interstitialReady() const { return started_ && network_.interstitialReady(); }
  // Stops all sounds; shows the ready interstitial, or else asks for one.
  void ShowIronsourceInterstitials();
  // Asks for an interstitial unless one is ready.
  void LoadIronsourceInterstitials();

  // Plays a rewarded video. When none is available nothing follows.
  void displayIncentivizedAd();

  // An advert has covered the app, which must pause; it has gone, and the app must resume.
  Signal<> covered;
  Signal<> uncovered;
  // An interstitial has closed, or has failed to load or to show: nobody need wait for it.
  Signal<> interstitialOver;
  Signal<> rewarded;
  Signal<> rewardedVideoClosed;  // before `uncovered`
  Signal<> rewardedVideoFailed;

 private:
  void onReport(AdvertNetwork::Report report);
  void onInterstitialAdClosed();
  void onRewardedVideoAdClosed();
  void onRewardedVideoAdShowFailed();

  Core& core_;
  AdvertNetwork& network_;
  ElementPtr adspanel_;  // the no-video notice
  bool started_ = false;
  bool rewardbtnclk_ = false;  // a video was asked for since that notice last showed
  Owner owner_;
};

}  // namespace fm
