/*
 * Shows one of six slots of a single package as a banner. PromoteGame() picks the slot and
 * requests the feed, whose answer gives the link and name and tells whether the stored package is
 * outdated; the package then comes from storage or the network. Reading and showing run
 * independently, and whichever finishes last gets the banner built in place(). hide() destroys
 * that instance but keeps the package for the next showing.
 */
#include "promotion/release_banner.h"

#include <cmath>

#include "platform/package/package_file.h"
#include "promotion/catalog.h"
#include "promotion/feed.h"

namespace fm {
namespace {

constexpr char kPackage[] = "NewlyReleased-Land1";

}  // namespace

ReleaseBanner::ReleaseBanner(Core& core, AnalyticsEvents& analytics)
    : core_(core), analytics_(analytics), area_(core.display.place(Layer::Banner, "bannerArea")) {
  (*area_)["newReleaseButton"].onClick(owner_, [this] { ReleasedGame(); });
  (*area_)["NewDummy.title"].setText(MoreGamesCatalog(core.settings, "newRelease", 1).name);
  core_.screens.entering.connect(owner_, [this](Screen screen) {
    if (screen >= Screen::Title) hide();
  });
}

void ReleaseBanner::PromoteGame() {
  if (!wanted()) return;
  CheckPromoNum();
  const std::string url = core_.settings.text("promotionStorage") + "assets/NewReleaseAlert.xml";
  requestFeed(core_, owner_, core_.uncached(url),
              [this](const XmlElement& feed) { PromoteXML_Complete(feed); });
}

void ReleaseBanner::CheckPromoNum() {
  constexpr int PromoRange = 6;
  const double last = core_.record.LastShownPromo();
  // A stored 2 gives 3 and 5 gives 6, while 6, a negative value or NaN gives 1. The range is
  // tested before the cast, which would be undefined for NaN or a huge value.
  slot_ = last >= 0 && last < PromoRange ? static_cast<int>(last) + 1 : 1;
  core_.record.LastShownPromo.store(slot_);
  core_.record.MainStorage();
}

void ReleaseBanner::PromoteXML_Complete(const XmlElement& feed) {
  const std::string ChangeID = feedValue(feed, "Changed");
  // If either side is no number the comparison is false, and the stored package stays.
  const bool changed = Value(core_.record.CurChange()).toNumber() < Value(ChangeID).toNumber();
  // When the old package cannot be deleted, CurChange stays as it was, so the next feed answer
  // finds the same change and tries again.
  if (changed && !ChangePromo()) return;
  // Read after ChangePromo(), which may have moved the slot: a run that began with slot 4 then
  // needs id1, not id4.
  PromoURL_ = feed.child("NewLink").attribute("id" + std::to_string(slot_));
  PromoGameName_ = feed.child("GameName").attribute("id" + std::to_string(slot_));
  // Once stored, a counter that is no number would never again compare as outdated.
  if (!std::isnan(Value(ChangeID).toNumber())) core_.record.CurChange.store(ChangeID);
  core_.record.MainStorage();
  load_Promotion();
}

bool ReleaseBanner::ChangePromo() {
  const std::string file = packageFileName(kPackage);
  // With no stored package there is nothing to delete, and the slot picked for this run stands.
  if (!core_.device.storage.exists(file)) return true;
  if (!core_.device.storage.remove(file)) return false;
  slot_ = 1;
  core_.record.LastShownPromo.set(slot_);
  return true;
}

void ReleaseBanner::load_Promotion() {
  const std::string file = packageFileName(kPackage);
  if (core_.device.storage.exists(file)) {
    const PackagePtr package = storedPackage(core_, kPackage);
    // Deleting a copy that fails its check makes the next run download a new one; this run keeps
    // the dummy.
    if (!package) core_.device.storage.remove(file);
    return Promo_READ_Complete(package);
  }
  const std::string PromoFilePath =
      core_.uncached(core_.settings.text("promotionStorage") + "assets/" + file);
  downloadPackage(core_, owner_, kPackage, PromoFilePath, "",
                  [this](const PackageDownload& got) { Promo_SERVER_Complete(got); });
}

void ReleaseBanner::Promo_SERVER_Complete(const PackageDownload& got) {
  got.store(core_);
  Promo_READ_Complete(got.package);
}

void ReleaseBanner::Promo_READ_Complete(const PackagePtr& package) {
  package_ = package;
  if (shown()) place();
}

void ReleaseBanner::place() {
  // Called both when the package is read and when the area is shown, so the package may still be
  // missing. A banner that already runs is not replaced.
  if (!package_ || banner_) return;
  banner_ = PromoPackage::load(core_, package_);
  // One that does not load is journalled once, and the dummy stands in for it from then on.
  if (!banner_) {
    package_ = nullptr;
    return;
  }
  // This runs inside the banner's own stop(), so banner_ must not be reset here. Clearing package_
  // keeps later showings on the dummy.
  banner_->whenStopped([this] {
    package_ = nullptr;
    (*area_)["NewDummy"].visible = true;
  });
  Element& newRelease = (*area_)["OutMc"].add(banner_->root())["newRelease"];
  newRelease.gotoAndStop(slot_);
  newRelease.onClick(owner_, [this] { core_.links.askFun(PromoURL_); });
}

void ReleaseBanner::ReleasedGame() {
  if (core_.screens.current() < Screen::Title) return;
  const OtherGame game = package_ ? OtherGame{PromoGameName_, PromoURL_}
                                  : MoreGamesCatalog(core_.settings, "newRelease", 1);
  core_.links.askFun(game.link);
  if (!game.name.empty()) analytics_.logNewReleaseEvent(game.name);
}

void ReleaseBanner::showAtStartUp() {
  if (!wanted()) return;
  (*area_)["NewDummy"].visible = !package_;
  present(*area_);
  place();
}

void ReleaseBanner::CheckPromoArea() {
  (*area_)["NewDummy"].visible = true;
  present(*area_);
  place();
  // Checked on every frame; hide() drops this connection too, so the check ends with the showing.
  core_.stage.enterFrame.connect(watch_, [this] {
    if (!core_.chapter.at("cong")) hide();
  });
}

void ReleaseBanner::hide() {
  watch_.drop();
  area_->visible = false;
  banner_.reset();
}

}  // namespace fm
