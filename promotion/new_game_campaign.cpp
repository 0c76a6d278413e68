/*
 * Asks for the campaign's feed and turns the answer into stored state, package downloads and the
 * decision to show the popup. The public forms only queue their rules in waiting_; one request
 * serves all that are queued, and answered() then runs newGameXMLPRocess() for each. The popup
 * comes from the package stored by an earlier download, so neither popup rule loads it before
 * PromotionDownloaded is 1.
 */
#include "promotion/new_game_campaign.h"

#include <algorithm>
#include <utility>

#include "platform/package/package_file.h"
#include "promotion/feed.h"

namespace fm {

// The popup keeps a reference to feed_, so each new answer reaches it without being handed over.
// For that, feed_ must outlive popup_ and be filled in place.
NewGameCampaign::NewGameCampaign(Core& core, AnalyticsEvents& analytics)
    : core_(core), analytics_(analytics), popup_(core, analytics, feed_) {}

void NewGameCampaign::newGamePromotion1() { request({}); }

void NewGameCampaign::newGamePromotion() {
  request({.popup = Handler::Popup::AfterFiveReminders, .reportsFailure = true});
}

void NewGameCampaign::newGamePromotionNew() {
  request({Handler::Popup::UntilFiveReminders, "Frostmere"});
}

void NewGameCampaign::newgamepromotionday1() {
  request({.popup = Handler::Popup::UntilFiveReminders,
           .versionElement = "Wrenhollow",
           .dayOne = true});
}

void NewGameCampaign::newgamepromotionday2() {
  request({.popup = Handler::Popup::UntilFiveReminders,
           .versionElement = core_.settings.text("dayTwoVersionElement"),
           .readsPromoID = false});
}

void NewGameCampaign::request(const Handler& handler) {
  core_.stage.meter().charge(HttpClient::kRequestWork);
  // promoshowed is 1 from the showing of the popup until a button closes it. A 1 here is a popup
  // without an answer, which counts as "remind me later"; bookReminder() sets it to 2, so it is
  // counted once.
  const bool unanswered = core_.record.promoshowed() == 1;
  if (unanswered && handler.popup == Handler::Popup::UntilFiveReminders) popup_.bookReminder();
  if (std::ranges::find(waiting_, handler) == waiting_.end()) waiting_.push_back(handler);
  // The exchange tests and sets the flag in one step: the first caller goes on to request, later
  // ones leave their rules in the queue for the same answer.
  if (std::exchange(feedAsked_, true)) return;
  // The app's own forms never wait: the player is there for them.
  const double wait = lastRequested_ + kLeastBetweenRequests - core_.scheduler.now();
  // With the last request at 4,000 ms and the time now 9,000, a script's call waits 4,000 + 10,000
  // - 9,000 = 5,000 ms.
  if (core_.stage.meter().charging() && wait > 0) {
    core_.scheduler.after(owner_, wait, [this] { askForFeed(); });
  } else {
    askForFeed();
  }
}

void NewGameCampaign::askForFeed() {
  lastRequested_ = core_.scheduler.now();
  const std::string url =
      core_.settings.text("offersStorage") + "externaloffers/multipleoffers/newGamePromotion.xml";
  core_.device.http.get(owner_, core_.uncached(url),
                        [this](const HttpResponse& answer) { answered(answer); });
}

void NewGameCampaign::answered(const HttpResponse& answer) {
  // The flag and the queue are both cleared before any rule runs, so a form called from within the
  // rules starts a new round and does not alter the list being walked.
  feedAsked_ = false;
  const std::optional<XmlElement> feed = answer.ok ? parseXml(answer.body) : std::nullopt;
  for (const Handler& handler : std::exchange(waiting_, {})) {
    // Only a failed request is logged. An answer that arrives but does not parse ends here without
    // an event.
    if (!answer.ok && handler.reportsFailure) analytics_.logMoreGameTitlePage("Failure");
    if (feed) newGameXMLPRocess(handler, *feed);
  }
}

void NewGameCampaign::newGameXMLPRocess(const Handler& handler, const XmlElement& feed) {
  MainRecord& record = core_.record;
  // The values fill CampaignFeed by position, so their order must follow its fields. A form that
  // does not read PromoID keeps the id from the answer before.
  feed_ = {feedValue(feed, "NewGameLaunch") == "YES",
           feedValue(feed, "NewGamelink"),
           feedValue(feed, "NewGamelink1"),
           feedValue(feed, "ChangeId"),
           Value(feedValue(feed, "MaxsessionId")).toInt(),
           handler.readsPromoID ? feedValue(feed, "PromoID") : feed_.PromoAirIDFullProm};
  record.NewgameNameId.set(feedValue(feed, "NewGameName"));

  const std::optional<int> FullPromotionVersion = feedVersion(feed, handler.versionElement);
  // A stored version 3 and a 4 in the feed start a download, 4 and 4 do not. This stands ahead of
  // the returns below, so the package is fetched even if no popup may show yet.
  if (!handler.versionElement.empty() && FullPromotionVersion &&
      record.FullPromotion() < *FullPromotionVersion) {
    downloadFullPromotionString(*FullPromotionVersion);
  }
  // When the promoted game is this app itself, neither popup nor icon follows.
  if (feed_.PromoAirIDFullProm == core_.settings.MyAirID()) return;
  // Both values must be low to stop here: LearderValue 2 in session 3 ends, LearderValue 2 in
  // session 4 goes on.
  if (handler.dayOne && record.LearderValue() < 3 && record.SessionNumber() < 4) return;
  const bool withPopup = feed_.newGamelaunch && handler.popup != Handler::Popup::Never;
  // The reset must come before both rules: applyPopupRule() reads the flags it clears, and a popup
  // loaded by applyVersionRule() stores the campaign id by which the reset tells a new campaign.
  if (withPopup) resetIfNew();
  if (handler.dayOne) applyVersionRule();
  if (withPopup) applyPopupRule(handler.popup == Handler::Popup::AfterFiveReminders);
  if (feed_.newGamelaunch) loadIcon();
}

void NewGameCampaign::resetIfNew() {
  MainRecord& record = core_.record;
  // Campaign ids compare as texts: "10" comes before "9".
  if (record.ChangeIdNewCheck() >= feed_.ChangeIdNewgame) return;
  // A new campaign starts without the answers given to the last one. Its id is not stored here but
  // in newGameSwfLoad(), once the package has loaded.
  record.dont_showN.store(false);
  record.remindLater.store(false);
  record.remind_me.store(0);
  record.get_now.store(false);
}

void NewGameCampaign::applyVersionRule() {
  const double version = Value(core_.settings.version).toNumber();
  // Without a downloaded package lastVer stays as it was, so the version's one showing is not used
  // up before there is something to show.
  if (core_.record.lastVer() < version && core_.record.PromotionDownloaded() == 1) {
    core_.record.lastVer.store(version);
    popup_.newGameSwfLoad();
  }
}

void NewGameCampaign::applyPopupRule(bool remindedOften) {
  MainRecord& record = core_.record;
  if (record.dont_showN() || record.PromotionDownloaded() != 1) return;
  // The count of five splits the forms: at 4 reminders only a call with false goes on, at 5 only
  // one with true.
  if ((record.remind_me() >= 5) != remindedOften) return;
  if (record.remindLater()) {
    // Put off in session 7 with 2 starts to skip, the popup is due in 1 + 7 + 2 = 10, so sessions
    // 8 and 9 pass without it. The sum is made in doubles, so a huge number from the feed cannot
    // overflow an int.
    const double due = 1.0 + record.SessionCheckFull() + feed_.MaxsessionIdNewgame;
    if (record.SessionNumber() < due) return;
    record.remindLater.store(false);
  }
  popup_.newGameSwfLoad();
}

// Once for each version, however many answers name it; again only after a failure.
void NewGameCampaign::downloadFullPromotionString(int version) {
  if (fetchedVersion_ >= version) return;
  fetchedVersion_ = version;
  // Keeps both popup rules from loading the old package while its successor is on the way.
  core_.record.PromotionDownloaded.store(0);
  const std::string url = core_.settings.text("makerServer") + "korvelplay/ingamepromotion/" +
                          packageFileName(kNewGamePackage) + '?';
  downloadPackage(
      core_, owner_, kNewGamePackage, url, NewgamePath(),
      [this, version](const PackageDownload& got) { downloadComplete_handler(got, version); },
      [this] { fetchedVersion_ = 0; });
}

void NewGameCampaign::downloadComplete_handler(const PackageDownload& got, int version) {
  if (got.fromFallback) {
    analytics_.logGameCLOUDserver("ingamepromotion");
  } else {
    analytics_.logGameVOSKserver("ingamepromotion");
  }
  // The version is recorded only after the package is stored. If that fails, FullPromotion keeps
  // the old number and a later run downloads again.
  if (!got.store(core_)) return;
  core_.record.FullPromotion.store(version);
  core_.record.PromotionDownloaded.store(1);
}

// Once for each campaign, however many answers name it; again only after a failure.
void NewGameCampaign::loadIcon() {
  if (iconCampaign_ == feed_.ChangeIdNewgame) return;
  iconCampaign_ = feed_.ChangeIdNewgame;
  // Ends the download for the campaign before, so its icon cannot arrive late and replace the new
  // one.
  sndloader1_.drop();
  downloadPackage(
      core_, sndloader1_, kNewGamePackage, NewgamePath(), "",
      [this](const PackageDownload& got) { graphicsLoaded1(got.package); },
      [this] { iconCampaign_.reset(); });
}

void NewGameCampaign::graphicsLoaded1(const PackagePtr& package) {
  // An icon inside the package wins; without one the game's own symbol of the same name is used.
  const bool ownIcon = package->archive().has("symbols/newgame1.json");
  iconmc_ = ownIcon ? core_.stage.create(package, "newgame1") : core_.getClass("newgame1");
}

std::string NewGameCampaign::NewgamePath() const {
  return core_.settings.text("offersStorage") + "externaloffers/multipleoffers/" +
         packageFileName(kNewGamePackage) + '?';
}

void NewGameCampaign::applyBadge(Element& screen) const {
  // The badge goes once the player has followed the popup to the store, and it stays hidden until
  // a feed has announced a campaign.
  screen["exm"].visible =
      !core_.record.get_now() && feed_.newGamelaunch && core_.record.LearderValue() >= 3;
}

}  // namespace fm
