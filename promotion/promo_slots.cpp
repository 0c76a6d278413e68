/*
 * Fills a slot in one of two forms: frame 2 with a package whose script has answered, or frame 1
 * with a store button from the catalog. The function for each panel chooses the package, heading
 * and catalog row, and fill() tries the package before the button. The slots share one context,
 * which is written when there is a package to place and read when a store button is tapped.
 */
#include "promotion/promo_slots.h"

#include "promotion/catalog.h"

namespace fm {
namespace {

// Sizes, not positions: fill() passes them on as the width and height of the package's host.
constexpr Point kRewardPanelSlot{302, 200};
constexpr Point kCompletionSlot{275, 171};
// Rows of the catalog's offline buttons.
constexpr int kRewardSlotGame = 1;
constexpr int kExitSlotGame = 2;

}  // namespace

PromoSlots::PromoSlots(Core& core, AnalyticsEvents& analytics)
    : core_(core),
      analytics_(analytics),
      reward_(core, PromoFeed::kReward, [this](Sandbox& script) { offerNames(script, false); }),
      exit_(core, PromoFeed::kExit, [this](Sandbox& script) { offerNames(script, true); }) {}

// Both slots head with the category as it was before either was filled: a package that is placed
// may move it on.
void PromoSlots::fillLevelEndReward(Element& panel) {
  // From here on the completion panel may take the exit package again.
  LevelEndPromo = false;
  const int category = core_.record.promocategory();
  Daily_promo_init1(panel, false, category);
  DailyReward_promo_init1(panel, false, category);
}

void PromoSlots::fillDailyGift(Element& panel) {
  const int category = core_.record.promocategory();
  DailyReward_promo_init1(panel, true, category);
  Daily_promo_init1(panel, true, category);
}

void PromoSlots::DailyReward_promo_init1(Element& panel, bool daily, int category) {
  Element& slot = panel["promo_mc1"];
  const int heading = daily ? 1 : category;
  // Just these two flags change, so a congrate_promo that the exit slot has set before stays true.
  if (reward_.package()) {
    context.Dailyreward_promo = daily;
    context.Levelendreward_promo = !daily;
  }
  fill(slot, reward_.package(), kRewardPanelSlot, heading, {kRewardSlotGame, true});
}

void PromoSlots::Daily_promo_init1(Element& panel, bool daily, int category) {
  Element& slot = panel["promo_mc"];
  // Category 1, the new release, is the reward slot's.
  const int heading = std::max(2, category);
  // Assigning the whole struct clears the flags it does not name. With daily true,
  // Dailyreward_promo and congrate_promo are true and the other four false.
  if (exit_.package()) context = {daily, !daily, true};
  fill(slot, exit_.package(), kRewardPanelSlot, heading, {kExitSlotGame, false});
}

void PromoSlots::Pause_promo_init2(Element& panel) {
  Element& slot = panel["promo_mc"];
  PromoPackage* package = LevelEndPromo ? nullptr : exit_.package();
  if (package) context = {context.Dailyreward_promo, context.Levelendreward_promo, true};
  fill(slot, package, kCompletionSlot, core_.record.promocategory(), {kRewardSlotGame, true});
}

void PromoSlots::fill(Element& slot, PromoPackage* package, Point size, int heading,
                      Offline offline) {
  if (!dailyOnline_promo(slot, package, size, heading)) {
    dailyoffline_promo(slot, offline.row, offline.alwaysLogged);
    return;
  }
  // A package that has been stopped leaves the slot to the store button for the run.
  package->whenStopped([this, shown = std::weak_ptr(slot.ptr()), offline] {
    // The panel may be gone by the time the package is stopped, so the slot is held weakly and
    // then left alone.
    if (const ElementPtr slot = shown.lock())
      dailyoffline_promo(*slot, offline.row, offline.alwaysLogged);
  });
}

bool PromoSlots::dailyOnline_promo(Element& slot, PromoPackage* package, Point size, int heading) {
  if (!package) return false;
  // The frame changes first, so that the heading and the host are looked up on the frame that
  // shows them.
  slot.gotoAndStop(2);
  slot["pro_heading"].gotoAndStop(heading);
  Element& host = slot["exit_promo"];
  package->showIn(host);
  host.setSize(size.x, size.y);
  slot.localize();
  // This has to follow showIn(), as the script runs only while a host shows the package. A call
  // without a result makes fill() put the store button in its place.
  return package->script()
      .call("getAccessToPromotion", {core_.settings.text("_appId")})
      .has_value();
}

void PromoSlots::dailyoffline_promo(Element& slot, int row, bool alwaysLogged) {
  const OtherGame game = MoreGamesCatalog(core_.settings, "offlineButtons", row);
  slot.gotoAndStop(1);
  slot.localize();
  Element& button = slot["Gplay_btn"];
  // The catalog row is also the frame of the picture, so the two have to stay in the same order.
  button["picture"].gotoAndStop(row);
  button["title"].setText(game.name);
  const auto offlineGplay_btn_clicked = [this, game, alwaysLogged] {
    core_.links.NativerUrl(game.link);
    // The flags are read at the tap, not at the fill, so a slot filled later can change whether
    // this button's tap is logged.
    if (alwaysLogged || context.congrate_promo || context.pause_promo || context.deactivate_promo ||
        context.Exit_promo) {
      analytics_.logGameoffline_promo(game.name);
    }
  };
  button.onPress(owner_, offlineGplay_btn_clicked);
}

}  // namespace fm
