/*
 * Ties a menu's share, support and news buttons to the current visit of the screen, so a later
 * visit has to wire them again.
 */
#include "progress/menu_footer.h"

#include "promotion/promotions.h"

namespace fm {

void wireMenuFooter(Core& core, Promotions& promotions, Element& view) {
  const Owner& visit = core.screens.visit();
  view["share"].onClick(visit, [&core] { core.links.share_btnFun(); });
  view["support"].onPress(visit, [&promotions] { promotions.support.support_btnFun(); });
  promotions.wireMenuScreen(view, view["news"]);
}

}  // namespace fm
