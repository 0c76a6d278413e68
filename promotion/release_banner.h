#pragma once

#include "platform/formats/xml.h"
#include "promotion/promo_package.h"
#include "services/analytics_events.h"

namespace fm {

// From the second start on, a banner for one of six new games: over the start-up steps and over a
// chapter's completion. Each start shows the next of the six.
class ReleaseBanner {
 public:
  ReleaseBanner(Core& core, AnalyticsEvents& analytics);

  // Moves on to this run's slot and requests the feed.
  void PromoteGame();
  // Shows the banner until the next screen, unless this is the first start.
  void showAtStartUp();
  // Shows the banner for as long as the chapter shows its completion.
  void CheckPromoArea();
  bool shown() const { return area_->visible; }

 private:
  bool wanted() const { return core_.record.SessionNumber() >= 2; }
  void CheckPromoNum();
  void PromoteXML_Complete(const XmlElement& feed);
  // Deletes the outdated package, if there is one, and goes back to slot 1. False when it stays.
  bool ChangePromo();
  void load_Promotion();
  void Promo_SERVER_Complete(const PackageDownload& got);
  void Promo_READ_Complete(const PackagePtr& package);
  // Each showing has a copy of the package of its own, so that nothing of its script outlives it.
  void place();
  void ReleasedGame();
  void hide();

  Core& core_;
  AnalyticsEvents& analytics_;
  ElementPtr area_;
  PackagePtr package_;                    // null until it is read
  std::unique_ptr<PromoPackage> banner_;  // null while the banner is hidden
  int slot_ = 1;
  std::string PromoURL_;
  std::string PromoGameName_;
  Owner owner_;
  Owner watch_;
};

}  // namespace fm
