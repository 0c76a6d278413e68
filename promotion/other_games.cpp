/*
 * Leads to other games from the title, the completion panel, tiles, a two-game panel and a popup.
 * Apart from the developer page, names and links come from the catalog by section and row, and
 * linkTo() reads the link at the tap, not at the wiring.
 */
#include "promotion/other_games.h"

#include "promotion/catalog.h"

namespace fm {

void OtherGames::ShowMoreGamesPromotion() {
  core_.links.askFun(core_.settings.text("developerPage"));
  core_.sounds.btnSoundFun();
}

void OtherGames::advanceStrip(Element& completionPanel) {
  constexpr int kRows = 11;
  const int last = core_.record.fpromoint();
  // The strip runs in a circle: 10 becomes 11, and 11 becomes 1. A stored value out of range, such
  // as -1 or 40, also starts again at 1.
  core_.record.fpromoint.store(last >= 0 && last < kRows ? last + 1 : 1);
  Element& strip = completionPanel["promo1"];
  strip.gotoAndStop(core_.record.fpromoint());
  // Title and link go by the frame the strip stopped at, not by the stored number, so they match
  // the picture even if the art has fewer frames.
  strip["title"].setText(MoreGamesCatalog(core_.settings, "strip", strip.frame()).name);
  linkTo(strip["btn1"], "strip", strip.frame());
}

void OtherGames::wireTiles(Element& screen) {
  for (int row = 1; row <= 3; ++row) {
    // Of the three tiles only the third plays the click sound.
    if (Element* tile = screen.find("tile" + std::to_string(row)))
      linkTo(*tile, "tiles", row, row == 3);
  }
}

void OtherGames::wireTwoGames(Element& panel) {
  linkTo(panel["b1"], "twoGames", 1);
  linkTo(panel["b2"], "twoGames", 2);
  panel["btnClose"].onClick(owner_, [&panel] { panel.visible = false; });
}

void OtherGames::showMoreGamesPopup(int CurMore) {
  const OtherGame game = MoreGamesCatalog(core_.settings, "popup", CurMore);
  Element& popup = *core_.display.place(Layer::Popups, "moreGamesNew", "NewMoreGames");
  popup["picture"].gotoAndStop(CurMore);
  popup["title"].setText(game.name);
  const auto closeMorePop = [this, &popup] {
    core_.sounds.btnSoundFun();
    popup.remove();
  };
  // The game and the closing step are captured as copies, because the tap comes after this call
  // has returned.
  const auto NavigateToLink = [this, game, closeMorePop] {
    closeMorePop();
    analytics_.logMoreGameEvent(game.name);
    core_.links.NativerUrl(game.link);
  };
  popup["cls"].onClick(owner_, closeMorePop);
  popup["MoreBtn"].onClick(owner_, NavigateToLink);
  present(popup);
}

void OtherGames::linkTo(Element& button, const char* section, int row, bool withClick) {
  // The section is kept as a bare pointer, so callers must pass a text that outlives the button,
  // such as a literal.
  button.onClick(owner_, [this, section, row, withClick] {
    if (withClick) core_.sounds.btnSoundFun();
    core_.links.NativerUrl(MoreGamesCatalog(core_.settings, section, row).link);
  });
}

}  // namespace fm
