#pragma once

#include "platform/runtime.h"
#include "platform/services/advert_network.h"

namespace fm {

// Stands in for an advert network with the library symbol "advert", above all that the app shows.
// It runs on timers alone, because the app stops its display frames while an advert covers it.
class PlaceholderAdverts : public AdvertNetwork {
 public:
  PlaceholderAdverts(Runtime& runtime, bool supported) : runtime_(runtime), supported_(supported) {}

  bool supported() const override { return supported_; }
  void start(const std::string& /*applicationKey*/) override {}

  void loadInterstitial() override { loaded_ = true; }
  bool interstitialReady() const override { return loaded_ && !card_; }
  void showInterstitial() override;
  bool videoAvailable() const override { return !card_; }
  void showVideo() override;

 private:
  void show(std::string_view view, Report opened, Report closed);
  void reportOpened();
  void countDown(int secondsLeft);

  Runtime& runtime_;
  bool supported_;
  bool loaded_ = false;
  ElementPtr card_;
  std::optional<Report> opening_;  // not yet reported
  Owner showing_;
};

}  // namespace fm
