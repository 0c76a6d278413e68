/*
 * Fills and runs the news panel. The constructor wires the buttons once; after that rebuild()
 * derives the look from the stored bar positions, the campaign and the update check. A tap on a
 * game opens its link and calls rebuild() again, so the panel keeps no state of its own that could
 * drift from the record.
 */
#include "promotion/news_panel.h"

#include <array>

#include "promotion/catalog.h"

namespace fm {

// Ties a bar's element to its stored position, so the same code serves both bars.
struct NewsPanel::Bar {
  const char* name;  // also of its section of the catalog
  Stored<int> StoredFields::*position;
  int lastRow;

  // The table sits in a function because Bar is still incomplete inside its own definition. It is
  // static, so the tap handlers can keep references to its entries.
  static const std::array<Bar, 2>& all() {
    static constexpr std::array<Bar, 2> kBars{{{"gamebar1", &StoredFields::fpromonews1, 19},
                                               {"gamebar2", &StoredFields::fpromonews2, 13}}};
    return kBars;
  }
  bool atEnd(const MainRecord& record) const { return (record.*position)() >= lastRow; }
};

NewsPanel::NewsPanel(Core& core, AnalyticsEvents& analytics, const UpdateCheck& update,
                     const NewGameCampaign& campaign, Support& support)
    : core_(core),
      analytics_(analytics),
      update_(update),
      campaign_(campaign),
      news_panel_(core.display.place(Layer::Popups, "news_panel")) {
  Element& panel = *news_panel_;
  panel["btnClose"].onPress(owner_, [&panel] { panel.visible = false; });
  for (const Bar& bar : Bar::all()) {
    panel[bar.name]["N1"].onPress(owner_, [this, &bar] { gamebar1Fun(bar); });
  }
  panel["gamebar.N1"].onPress(owner_, [this] { newgamenavigate(); });
  panel["newupdate.updatemc"].onPress(owner_, [this] { updatenewversion(); });
  support.wireContacts(panel["reach.via"]);
}

void NewsPanel::news_btnFun() {
  core_.sounds.btnSoundFun();
  rebuild();
  present(*news_panel_);
}

void NewsPanel::rebuild() {
  Element& panel = *news_panel_;
  // Frame 2 is shown once the second bar has reached its last row, 13.
  panel.gotoAndStop(Bar::all()[1].atEnd(core_.record) ? 2 : 1);
  for (const Bar& bar : Bar::all()) {
    const int row = (core_.record.*bar.position)();
    panel[bar.name]["m1"].gotoAndStop(row);
    panel[bar.name]["title"].setText(MoreGamesCatalog(core_.settings, bar.name, row).name);
  }
  // The loaded icon decides, not the feed: while it is missing, the contact buttons are shown.
  if (const ElementPtr& icon = campaign_.iconmc()) {
    panel["gamebar"].visible = true;
    panel["gamebar.title"].setText(core_.record.NewgameNameId());
    // Emptied first, as rebuild() runs many times and an icon from an earlier campaign may still
    // be there.
    panel["gamebar.ic"].removeChildren();
    panel["gamebar.ic"].add(icon);
  } else {
    panel["reach"].visible = true;
  }
  showUpdateBox();
}

void NewsPanel::showUpdateBox() {
  const bool available = update_.newerVersionAnnounced();
  Element& box = (*news_panel_)["newupdate"];
  // Once the first bar has reached row 19 the box shows even without a newer version. Its button
  // is then dimmed to 0.3, and updatenewversion() ignores the tap.
  box.visible = available || Bar::all()[0].atEnd(core_.record);
  box["updtxt"].gotoAndStop(available ? 2 : 1);
  box["updatemc"].alpha = available ? 1 : 0.3;
}

void NewsPanel::gamebar1Fun(const Bar& bar) {
  Stored<int>& position = core_.record.*bar.position;
  // Read before the position moves on, so that link and event name the game the player saw.
  const OtherGame game = MoreGamesCatalog(core_.settings, bar.name, position());
  core_.sounds.btnSoundFun();
  core_.links.NativerUrl(game.link);
  analytics_.logMoreGameNewsEvent(game.name);
  // The bar stops at its end and does not wrap: gamebar1 goes 18, 19, 19.
  position.add(bar.atEnd(core_.record) ? 0 : 1);
  rebuild();
}

void NewsPanel::newgamenavigate() {
  core_.sounds.btnSoundFun();
  core_.links.NativerUrl(campaign_.feed().newGamelaunchLink1);
  analytics_.logMoreGameTitlePage(core_.record.NewgameNameId());
  // Looked up with find() because the screen behind the panel may have no badge.
  if (Element* badge = core_.screens.view().find("exm")) badge->visible = false;
  rebuild();
}

void NewsPanel::updatenewversion() {
  if (!update_.newerVersionAnnounced()) return;
  core_.sounds.btnSoundFun();
  core_.links.RateMe();
}

}  // namespace fm
