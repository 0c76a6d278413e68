/*
 * Compares the version that the feed names with the one on record, and loads the package either
 * from a fresh download or from storage.
 */
#include "promotion/promo_feed.h"

#include "platform/package/package_file.h"
#include "promotion/feed.h"

namespace fm {

void PromoFeed::request() {
  const std::string url = core_.settings.text("promotionServer") + "android/" + kind_.feed;
  requestFeed(core_, owner_, url, [this](const XmlElement& feed) { RewardXMLPRocessNew(feed); });
}

void PromoFeed::RewardXMLPRocessNew(const XmlElement& feed) {
  const std::optional<int> version = feedVersion(feed, kind_.versionElement);
  // With 3 on record, a feed that says 4 starts a download, while 3, 2 or no version at all leads
  // to the stored copy.
  if (version && (core_.record.*kind_.storedVersion)() < *version) {
    return downloadRewardPromotionString(*version);
  }
  package_ = PromoPackage::load(core_, storedPackage(core_, kind_.package), offer_);
}

void PromoFeed::downloadRewardPromotionString(int version) {
  const std::string file = "android/" + packageFileName(kind_.package);
  const std::string first = core_.settings.text("promotionServer") + file;
  const std::string fallback =
      core_.settings.text("makerServer") + "korvelplay/moregamesflash/" + file;
  downloadPackage(
      core_, owner_, kind_.package, first, fallback, [=, this](const PackageDownload& got) {
        core_.notifyurl.emit(got.fromFallback ? "VOSK-------" + fallback : "Cloud-------" + first);
        // The version is recorded only once the bytes are written. After a failed write the old
        // number stays, so the next feed answer downloads again.
        if (got.store(core_)) (core_.record.*kind_.storedVersion).store(version);
        package_ = PromoPackage::load(core_, got.package, offer_);
      });
}

}  // namespace fm
