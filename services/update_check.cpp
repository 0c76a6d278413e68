/*
 * Follows an update from announcement to reward. The feed's version goes into version1_; if it is
 * newer than the running one, the popup opens and IsUpdateClicked is set in the record. Once the
 * running version is the announced one, offerReward shows the reward on the title screen, and
 * ClaimBonus pays it and clears the flag. The store's own update flow runs apart from all this.
 */
#include "services/update_check.h"

#include "platform/formats/numbers.h"
#include "platform/formats/xml.h"

namespace fm {

UpdateCheck::UpdateCheck(Core& core, InAppUpdates& updates, const CoinAccount& coins)
    : core_(core),
      updates_(updates),
      coins_(coins),
      updatePop_(core.display.place(Layer::Popups, "updatePop")),
      rewardPanel_(core.display.place(Layer::Rewards, "rewardPanel")) {
  (*updatePop_)["goStoreBtn"].onClick(owner_, [this] {
    core_.sounds.btnSoundFun();
    core_.links.NativerUrl(core_.settings.text("storePage"));
  });
  (*updatePop_)["closeBtn"].onClick(owner_, [this] {
    core_.sounds.btnSoundFun();
    updatePop_->visible = false;
  });
  (*rewardPanel_)["claim"].onClick(owner_, [this] { ClaimBonus(); });
  (*rewardPanel_)["closeBtn"].onClick(owner_, [this] { rewardPanel_->visible = false; });
  // The feed can arrive before or after the title screen, so the offer is checked here and again
  // when the feed has been read.
  core_.screens.entering.connect(owner_, [this](Screen) { offerReward(); });
}

void UpdateCheck::getAppUpdateInfo() {
  if (!updates_.supported()) return;
  updates_.requestInfo(owner_, [this] { updates_.startImmediateUpdate(); });
}

void UpdateCheck::LoadExternalOffers() {
  const std::string url = core_.settings.text("promotionStorage") +
                          "promotion_assets/multipleoffers/SeasonalOfferXML.xml";
  core_.device.http.get(owner_, core_.uncached(url), [this](const HttpResponse& answer) {
    // A failed request changes nothing: version1_ stays as it was, and no popup opens.
    if (answer.ok) processOfferXML(answer.body);
  });
}

bool UpdateCheck::newerVersionAnnounced() const {
  const double CurrentVer = parseNumber(core_.settings.version);
  return version1_ && CurrentVer < parseNumber(*version1_);
}

void UpdateCheck::processOfferXML(const std::string& feed) {
  const std::optional<XmlElement> ExternalOffersXML = parseXml(feed);
  if (!ExternalOffersXML) return;
  // The feed has an entry for each of two builds, and `bit` picks the one whose id counts as the
  // version here.
  const char* build = bit == "-(64)" ? "roruzerudi8" : "zadideveza7";
  processUpdateXML(ExternalOffersXML->child(build).attribute("id"));
}

void UpdateCheck::processUpdateXML(const std::string& version) {
  version1_ = version;
  if (newerVersionAnnounced()) {
    present(*updatePop_);
    core_.record.IsUpdateClicked.store(true);
  }
  offerReward();
}

void UpdateCheck::offerReward() {
  // Hidden first, so that the panel does not stay open when a screen other than the title is
  // entered.
  rewardPanel_->visible = false;
  // An unset version1_ equals no string, so nothing is offered before the feed is read. This test
  // compares text, whereas newerVersionAnnounced compares numbers.
  if (core_.screens.current() == Screen::Title && core_.record.IsUpdateClicked() &&
      version1_ == core_.settings.version) {
    present(*rewardPanel_);
  }
}

void UpdateCheck::ClaimBonus() {
  constexpr int kReward = 5;
  // Cleared before anything is written, so that no file holds both the coins and the claim to them.
  core_.record.IsUpdateClicked.store(false);
  coins_.earn(kReward);
  coins_.updateCoins();
  rewardPanel_->visible = false;
  core_.record.MainStorage();
}

}  // namespace fm
