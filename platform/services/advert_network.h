#pragma once

#include <string>

#include "platform/base/signal.h"

namespace fm {

// The ad-mediation service. No report is ever made from inside the call that causes it.
class AdvertNetwork {
 public:
  enum class Report {
    InterstitialLoadFailed,
    InterstitialShown,
    InterstitialShowFailed,
    InterstitialClosed,
    VideoOpened,
    VideoRewarded,
    VideoShowFailed,
    VideoClosed,
  };

  virtual ~AdvertNetwork() = default;

  virtual bool supported() const = 0;
  // For rewarded videos and interstitials.
  virtual void start(const std::string& applicationKey) = 0;

  virtual void loadInterstitial() = 0;
  virtual bool interstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual bool videoAvailable() const = 0;
  virtual void showVideo() = 0;

  Signal<Report> reported;
};

}  // namespace fm
