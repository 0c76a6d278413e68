#pragma once

#include <optional>

#include "core/core.h"
#include "platform/services/app_store.h"
#include "services/coin_account.h"

namespace fm {

// Keeps players on the newest build: the store's own update flow, a popup when the version feed
// announces a newer version, and a reward once that version runs.
class UpdateCheck {
 public:
  UpdateCheck(Core& core, InAppUpdates& updates, const CoinAccount& coins);

  // Lets the store update the app at once, if it can.
  void getAppUpdateInfo();
  // Requests the version feed.
  void LoadExternalOffers();

  // The newest version that the feed announces for this build; nothing until the feed is read.
  const std::optional<std::string>& version1() const { return version1_; }
  // Versions compare as decimal numbers: 1.10 is older than 1.9, and 1.2.3 is never newer.
  bool newerVersionAnnounced() const;

 private:
  void processOfferXML(const std::string& feed);
  void processUpdateXML(const std::string& version);
  void offerReward();
  void ClaimBonus();

  Core& core_;
  InAppUpdates& updates_;
  const CoinAccount& coins_;
  std::optional<std::string> version1_;
  ElementPtr updatePop_;
  ElementPtr rewardPanel_;
  Owner owner_;
};

}  // namespace fm
