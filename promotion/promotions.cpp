/*
 * Builds the promotion parts and wires them into menu screens.
 */
#include "promotion/promotions.h"

#include "services/services.h"

namespace fm {

// Members are constructed in the order of their declaration, and news is handed campaign and
// support, so both have to stay declared before it.
Promotions::Promotions(Core& core, Services& services)
    : slots(core, services.analytics),
      banner(core, services.analytics),
      campaign(core, services.analytics),
      support(core),
      news(core, services.analytics, services.update, campaign, support),
      otherGames(core, services.analytics),
      core_(core) {
  services.rating.askFeed.connect(owner_, [this] { support.askFeed(); });
}

void Promotions::wireMenuScreen(Element& screen, Element& newsButton) {
  campaign.applyBadge(screen);
  otherGames.wireTiles(screen);
  // A value of 2 hides the button, 3 shows it.
  newsButton.visible = core_.record.LearderValue() >= 3;
  newsButton.onPress(owner_, [this] { news.news_btnFun(); });
}

}  // namespace fm
