#pragma once

#include "promotion/news_panel.h"
#include "promotion/other_games.h"
#include "promotion/promo_slots.h"
#include "promotion/release_banner.h"

namespace fm {

class Services;

// All that points to the maker's other games, and to the maker.
class Promotions {
 public:
  Promotions(Core& core, Services& services);

  // For a new title, case or chapter screen: its badge and its links to other games, and its news
  // button, which is there from the third completed chapter on.
  void wireMenuScreen(Element& screen, Element& newsButton);

  PromoSlots slots;
  ReleaseBanner banner;
  NewGameCampaign campaign;
  Support support;
  NewsPanel news;
  OtherGames otherGames;

 private:
  Core& core_;
  Owner owner_;
};

}  // namespace fm
