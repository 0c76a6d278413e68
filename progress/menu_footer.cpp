#include "progress/menu_footer.h"

namespace fm {

void MenuFooter::wire(Element& view) {
  constexpr int kChaptersBeforeNews = 3;
  const Owner& visit = core_.screens.visit();
  view["share"].onClick(visit, [this] { core_.links.share_btnFun(); });
  view["news"].visible = core_.record.LearderValue() >= kChaptersBeforeNews;
  view["news"].onPress(visit, [this] { newsWanted.emit(); });
  view["support"].onPress(visit, [this] { supportWanted.emit(); });
  badgePlaced.emit(view["exm"]);
}

}  // namespace fm
