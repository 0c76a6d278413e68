#pragma once

#include "platform/formats/xml.h"
#include "promotion/promo_package.h"

namespace fm {

// Keeps the reward package or the exit package as current as its feed says, and loads it.
class PromoFeed {
 public:
  struct Kind {
    const char* feed;
    const char* versionElement;
    const char* package;
    Stored<int> StoredFields::*storedVersion;
  };
  static constexpr Kind kReward{"Rewardpromotion.xml", "Rewardpromo_version", "Reward_promo",
                                &StoredFields::RewardPromotion_version};
  static constexpr Kind kExit{"Exitpromotion.xml", "Exitpromo_version", "Exit_promo",
                              &StoredFields::ExitPromotion_version};

  PromoFeed(Core& core, const Kind& kind, PromoPackage::Offer offer)
      : core_(core), kind_(kind), offer_(std::move(offer)) {}

  // Requests the feed. Without its answer not even a stored copy is loaded.
  void request();
  // Null until it has loaded, and once it has been stopped.
  PromoPackage* package() const {
    return package_ && !package_->stopped() ? package_.get() : nullptr;
  }

 private:
  // These serve both kinds: the answer of the feed, and the download of a newer package.
  void RewardXMLPRocessNew(const XmlElement& feed);
  void downloadRewardPromotionString(int version);

  Core& core_;
  Kind kind_;
  PromoPackage::Offer offer_;
  std::unique_ptr<PromoPackage> package_;
  Owner owner_;
};

}  // namespace fm
