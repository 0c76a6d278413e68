#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/formats/xml.h"
#include "promotion/new_game_popup.h"

namespace fm {

// Announces one new game: an icon for the news panel, a badge on the menu screens, and the rules by
// which its popup shows.
class NewGameCampaign {
 public:
  NewGameCampaign(Core& core, AnalyticsEvents& analytics);

  // Each requests the feed and applies its own rules to the answer: at start, for the icon only;
  // on leaving a chapter by the exit panel; and three that are offered to chapters. A call while
  // the feed is on its way, or waits for its turn, shares that request, and its rules run once for
  // each form, however often it was called. Within a script each call costs
  // `HttpClient::kRequestWork`.
  void newGamePromotion1();
  void newGamePromotion();
  void newGamePromotionNew();
  void newgamepromotionday1();
  void newgamepromotionday2();

  // Shows or hides the badge `exm` of a menu screen.
  void applyBadge(Element& screen) const;
  const CampaignFeed& feed() const { return feed_; }
  // Null until the icon has loaded.
  const ElementPtr& iconmc() const { return iconmc_; }

 private:
  // Which of the campaign's rules an answer of the feed goes through.
  struct Handler {
    enum class Popup { Never, AfterFiveReminders, UntilFiveReminders };

    Popup popup = Popup::Never;
    std::string versionElement;  // of the popup package; with none, nothing is downloaded
    bool dayOne = false;         // waits for a seasoned player, and shows once for each app version
    bool readsPromoID = true;
    bool reportsFailure = false;

    bool operator==(const Handler&) const = default;
  };

  // However often scripts call the forms, they ask for the feed once in this many milliseconds,
  // and the calls in between share the next answer.
  static constexpr double kLeastBetweenRequests = 10'000;

  void request(const Handler& handler);
  void askForFeed();
  void answered(const HttpResponse& answer);
  void newGameXMLPRocess(const Handler& handler, const XmlElement& feed);
  void resetIfNew();
  void applyVersionRule();
  void applyPopupRule(bool remindedOften);
  void downloadFullPromotionString(int version);
  void downloadComplete_handler(const PackageDownload& got, int version);
  void loadIcon();
  // The package with the icon has arrived.
  void graphicsLoaded1(const PackagePtr& package);
  // The link of the package on the offers storage.
  std::string NewgamePath() const;

  Core& core_;
  AnalyticsEvents& analytics_;
  CampaignFeed feed_;
  NewGamePopup popup_;
  ElementPtr iconmc_;
  std::vector<Handler> waiting_;  // the forms called since the feed was requested
  bool feedAsked_ = false;        // the feed is on its way, or waits for its turn
  double lastRequested_ = -kLeastBetweenRequests;
  int fetchedVersion_ = 0;  // of the popup package, fetched or on its way in this run
  std::optional<std::string> iconCampaign_;  // the campaign whose icon is loaded or on its way
  Owner owner_;
  Owner sndloader1_;  // the icon's download; a new one replaces it
};

}  // namespace fm
