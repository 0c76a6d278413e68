/*
 * Builds the whole app and joins its components by signals. Most components know nothing of each
 * other: they emit, and the connect functions here decide who answers. The title screen is wired
 * through title.built, which hands over the view so that economy, progress and promotions can each
 * attach their own buttons. Connections held by owner_ last as long as the shell, those held by
 * the screen's visit belong to that visit.
 */
#include "shell/app_shell.h"

#include "shell/offered_names.h"
#include "shell/ui_packages.h"

namespace fm {

std::unique_ptr<AppShell> AppShell::launch(Runtime& runtime, const Device& device,
                                           const DeviceServices& deviceServices,
                                           const BuildSettings& settings) {
  // Loaded before anything is constructed, so a failure leaves no half-built shell behind.
  if (!loadUiPackage("app", runtime.library, device, settings)) return nullptr;
  return std::make_unique<AppShell>(runtime, device, deviceServices, settings);
}

// The members are built in declaration order, which puts gateway after progress. Progress
// therefore receives a reference to an object that does not exist yet, and may keep it but not
// call through it while it is being constructed. The gateway's lambda is likewise for later, as it
// passes on the whole shell.
AppShell::AppShell(Runtime& runtime, const Device& device, const DeviceServices& deviceServices,
                   const BuildSettings& settings)
    : core(runtime, device, deviceServices.shareSheet, settings),
      services(core, deviceServices),
      promotions(core, services),
      economy(core, services),
      progress(core, services, promotions, economy, gateway),
      lifecycle(core, runtime),
      exitPanel(core, runtime),
      settingsPanel(core, services),
      title(core, services, settingsPanel),
      profile(core),
      language(core, services),
      busy(core),
      developerAids(core),
      gateway(lifecycle, progress, economy, promotions.support,
              [this](Sandbox& script) { offerNames(script, *this); }),
      startUp(core, services, promotions, economy, progress, lifecycle) {
  // Connected only after every member, startUp included, is built; a signal emitted from a
  // member's constructor reaches none of these handlers.
  connectAdverts();
  connectMenus();
  connectEconomy();
  connectProgress();
  connectPromotions();
}

void AppShell::connectAdverts() {
  // An advert pauses the app just as the background does, but its end resumes at once, while a
  // return from the background leaves the popup up for the player to tap.
  services.adverts.covered.connect(owner_, [this] { lifecycle.deActivate(); });
  services.adverts.uncovered.connect(owner_, [this] { lifecycle.continueFun(); });
  lifecycle.activated.connect(owner_, [this] { services.adverts.LoadIronsourceInterstitials(); });
}

void AppShell::connectMenus() {
  lifecycle.resumed.connect(owner_, [this] { settingsPanel.soundFFun(); });
}

void AppShell::connectEconomy() {
  title.built.connect(owner_, [this](Element& view) {
    economy.dailyGiftClock.enterTitle();
    economy.giftBox.InitDailyBonus(view);
    view["Achievemc.blink"].visible = economy.achievements.anyUnseen();
    // Not any release: the finger that closed another screen may come up here.
    view["earnbtn2"].onClick(core.screens.visit(), [this] {
      core.sounds.btnSoundFun();
      economy.earnPanel.coinPanel();
    });
  });
  exitPanel.backPressed.connect(owner_, [this] { economy.hidePanels(); });
  // The same signal also reaches progress.host and the campaign, through the other connect
  // functions.
  exitPanel.leavingChapter.connect(owner_, [this] { economy.achievements.AchieveClose(); });
  developerAids.coinResetWanted.connect(owner_, [this] { economy.wallet.coinReset(); });
}

void AppShell::connectProgress() {
  title.built.connect(owner_, [this](Element& view) {
    // The title's buttons are tied to this visit and not to owner_, which outlives the view.
    const Owner& visit = core.screens.visit();
    view["TitleContinueBtn"].onClick(visit, [this] { progress.selection.gotoLevels(); });
    core.record.servervaR.set(0);
    view["server_mc"].onPress(visit,
                              [this, &view] { progress.packages.serverUI(view["server_mc"]); });
  });
  lifecycle.chapterPaused.connect(
      owner_, [this](const RecordPtr& record) { progress.files.storeData1(record); });
  // Lifecycle writes the main record itself; the remaining files are written in answer to this
  // signal.
  lifecycle.saving.connect(owner_, [this] { progress.files.saveNow(); });
  // ExitPanel emits this before it asks for the title screen.
  exitPanel.leavingChapter.connect(owner_, [this] { progress.host.MainMenu(); });
  core.chapter.runEnded.connect(owner_, [this] { busy.stopanim(); });
  // A chapter may finish loading while the pause popup is open; it is then paused as well. Without
  // the popup this does nothing.
  progress.host.started.connect(owner_, [this] { lifecycle.extendPause(); });
  language.chapterReturns.connect(owner_, [this] { progress.host.handOverAgain(); });
}

void AppShell::connectPromotions() {
  title.built.connect(owner_, [this](Element& view) {
    promotions.wireMenuScreen(view, view["newsbtn"]);
    view["mgs"].onPress(core.screens.visit(),
                        [this] { promotions.otherGames.ShowMoreGamesPromotion(); });
  });
  // Wired once, outside title.built, because the exit panel is not rebuilt with the title screen.
  promotions.otherGames.wireTwoGames(exitPanel.twoGames());
  settingsPanel.contactWanted.connect(owner_, [this] { promotions.support.onShare(); });
  exitPanel.leavingChapter.connect(owner_, [this] { promotions.campaign.newGamePromotion(); });

  // The lambdas below outlive this function. Capturing `slots` is sound because it refers to a
  // member of promotions, not to a local object.
  PromoSlots& slots = promotions.slots;
  economy.dailyGift.opened.connect(owner_,
                                   [&slots](Element& panel) { slots.fillDailyGift(panel); });
  economy.endReward.opened.connect(owner_,
                                   [&slots](Element& panel) { slots.fillLevelEndReward(panel); });
  economy.endReward.claimed.connect(owner_,
                                    [&slots](Element& panel) { slots.Pause_promo_init2(panel); });
}

}  // namespace fm
