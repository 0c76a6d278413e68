/*
 * Shows the achievements two to a page and lets the player claim the earned ones. enter() wires
 * the buttons for one visit and shows page 1; showPage() fills the page from the record, and a
 * successful claim runs it again. Showing an earned tile also marks it as seen, which is what
 * anyUnseen() looks at.
 */
#include "economy/achievements_screen.h"

namespace fm {
namespace {

constexpr char kContent[] = "LMKmc1.achieve_mc";
constexpr char kPages[] = "mcContent.mcContainer";

}  // namespace

AchievementsScreen::AchievementsScreen(Core& core, CoinWallet& wallet, Achievements& achievements)
    : core_(core), wallet_(wallet), achievements_(achievements) {
  core_.screens.bind(Screen::achieve, [this] { enter(); });
}

void AchievementsScreen::enter() {
  Element& view = core_.screens.show("achieve")[kContent];
  const Owner& visit = core_.screens.visit();
  view["close_btn"].onClick(visit, [this] {
    core_.sounds.btnSoundFun();
    core_.screens.go(core_.screens.currLabel);
  });
  for (const auto& [button, step] : {std::pair{"Btn1", -1}, {"Btn2", 1}}) {
    view[button].onClick(visit, [this, &view, step = step] {
      core_.sounds.btnSoundFun();
      showPage(view[kPages].frame() + step);
    });
  }
  showPage(1);
}

void AchievementsScreen::showPage(int page) {
  Element& view = core_.screens.view()[kContent];
  Element& pages = view[kPages];
  pages.gotoAndStop(page);
  view["Btn1"].visible = pages.frame() > 1;
  view["Btn2"].visible = pages.frame() < pages.frameCount();
  view["mcContent.coins_mc.txtCoins"].setText(wallet_.balanceText());
  // Page 3 holds 5 and 6; page 8 would reach 16, so it ends at 15.
  const int last = std::min(2 * pages.frame(), kAchievementCount);
  for (int id = 2 * pages.frame() - 1; id <= last; ++id) {
    pages['a' + std::to_string(id)].gotoAndStop(achievements_.progress(id));
    if (!core_.record.Arr_achieveFin->contains(id)) continue;
    Element& tile = pages["fmc" + std::to_string(id)];
    achiveFFun(tile, id);
    achiveClaimFun(tile, id);
  }
}

void AchievementsScreen::achiveFFun(Element& tile, int id) {
  MainRecord& record = core_.record;
  // True the first time, so the record is stored once for an achievement and not at every redraw.
  if (record.Arr_isAchieve->pushOnce(id)) {
    record.Arr_isAchieve.store();
    record.MainStorage();
  }
  tile["Lock"].visible = false;
}

void AchievementsScreen::achiveClaimFun(Element& tile, int id) {
  if (core_.record.Arr_isAchieveGet->contains(id)) {
    tile["share"].gotoAndStop(2);
    tile.alpha = tile["share"].alpha = 0.5;
  }
  // A claimed tile still takes taps; claim() then returns false, and the tap does no more than
  // sound.
  tile.onClick(core_.screens.visit(), [this, id] { onclickRFF6(id); });
}

void AchievementsScreen::onclickRFF6(int id) {
  core_.sounds.btnSoundFun();
  // Redraws the same page, so that the new balance and the greyed tile show.
  if (achievements_.claim(id)) showPage(core_.screens.view()[kContent][kPages].frame());
}

}  // namespace fm
