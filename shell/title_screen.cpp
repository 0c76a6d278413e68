/*
 * Builds the main menu on each entry: it fills the view, wires its buttons to the current visit,
 * has the settings panel created inside it and then emits `built` for other components to add
 * theirs. Two flags outlive a visit: gameSoundFin_ for this run, and LangPanelSaw in the record,
 * which sends a first-time player on to the language screen.
 */
#include "shell/title_screen.h"

#include "services/services.h"
#include "shell/profile_screen.h"

namespace fm {

TitleScreen::TitleScreen(Core& core, Services& services, SettingsPanel& settings)
    : core_(core), services_(services), settings_(settings) {
  core_.screens.bind(Screen::Title, [this] { setUp(); });
}

void TitleScreen::setUp() {
  MainRecord& record = core_.record;
  record.UniqueDatabaseVar.store(true);
  services_.analytics.logGameversion(core_.settings.version + " Frostmere");
  core_.screens.currLabel = Screen::Title;

  Element& view = core_.screens.show("title_screen");
  showVersion(view, core_.settings);
  showPlayer(view);
  wireButtons(view);
  wireDeveloperAids(view);
  settings_.create(view["SMmc1"]);
  // Listeners get a view whose own parts and settings panel are already in place.
  built.emit(view);

  // The exchange returns the old value, so the first entry gets false and starts the music, and
  // later entries get true and skip it.
  if (!std::exchange(gameSoundFin_, true)) core_.sounds.gamesound1();
  if (!record.LangPanelSaw()) {
    // Stored before leaving, or the next entry would lead to the language screen again.
    record.LangPanelSaw.store(true);
    core_.screens.go(Screen::LangBg);
  }
}

void TitleScreen::wireButtons(Element& view) {
  const Owner& visit = core_.screens.visit();
  const std::pair<const char*, Screen> doors[] = {{"start_mc", Screen::MainLevel},
                                                  {"profile_mc", Screen::profilepanel},
                                                  {"Achievemc", Screen::achieve}};
  for (const auto& [button, screen] : doors) {
    // The screen is copied, as `doors` ends with this function.
    view[button].onPress(visit, [this, screen = screen] {
      core_.sounds.btnSoundFun();
      core_.screens.go(screen);
    });
  }
  view["setting_mc1"].onPress(visit, [this] { settings_.onclicksetting(); });
  view["showlead"].onPress(visit, [this] { services_.games.showLeaderBoard(); });
  view["inviteshare"].onPress(visit, [this] { services_.invite.invitepopuptrue(); });
  view["inviteshare.txt2"].setText('+' + std::to_string(InviteReward::refferalBonus));
  view["share"].onClick(visit, [this] { core_.links.share_btnFun(); });
  view["mcFBShare"].onPress(visit, [this] { core_.links.postFun(); });
  // Nothing to continue while ssst is 0.
  view["TitleContinueBtn"].visible = core_.record.ssst() != 0;
}

void TitleScreen::wireDeveloperAids(Element& view) {
  for (const char* aid : {"server_mc", "GotoMain"}) {
    view[aid].visible = core_.settings.flag("developerAids");
  }
  view["GotoMain"].onPress(core_.screens.visit(), [this] { core_.screens.go(Screen::Maintitle); });
}

void TitleScreen::showPlayer(Element& view) {
  MainRecord& record = core_.record;
  if (record.nameStr().empty()) record.nameStr.set("Player0001");
  view["profile_mc.name_txt"].setText(record.nameStr());
  view["profile_mc.profilemc.picture"].gotoAndStop(avatarOf(record));
}

void showVersion(Element& view, const BuildSettings& settings) {
  const std::string ver_bit = "Rv" + settings.version + std::string(bit);
  view["VerTxt"].setText(ver_bit);
}

}  // namespace fm
