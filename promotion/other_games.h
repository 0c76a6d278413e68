#pragma once

#include "core/core.h"
#include "services/analytics_events.h"

namespace fm {

// The fixed links to the maker's other games.
class OtherGames {
 public:
  OtherGames(Core& core, AnalyticsEvents& analytics) : core_(core), analytics_(analytics) {}

  // The title's more-games button: the maker's page in the store, after asking.
  void ShowMoreGamesPromotion();
  // Moves the completion panel's strip on to its next game.
  void advanceStrip(Element& completionPanel);
  // Wires the tiles, where the screen's art has them.
  void wireTiles(Element& screen);
  // Once closed, the panel stays away for the run.
  void wireTwoGames(Element& panel);
  // A popup for one row of the catalog. Nothing in the game opens it.
  void showMoreGamesPopup(int CurMore);

 private:
  void linkTo(Element& button, const char* section, int row, bool withClick = false);

  Core& core_;
  AnalyticsEvents& analytics_;
  Owner owner_;
};

}  // namespace fm
