/*
 * Runs the settings panel, which create builds hidden inside the title view and onclicksetting
 * fills and shows. The view owns the panel and this class keeps a weak pointer, so calls that need
 * the panel do nothing once the title has gone. Switches write to the record first and are then
 * redrawn from it, and the account buttons follow the sign-in state.
 */
#include "shell/settings_panel.h"

#include "services/services.h"

namespace fm {

SettingsPanel::SettingsPanel(Core& core, Services& services)
    : core_(core), services_(services), privacy_(core) {}

void SettingsPanel::create(Element& holder) {
  Element& panel = holder.add(core_.getClass("settingPanels_mc"));
  panel.visible = false;
  settingPanels_ = panel.ptr();
  // What its buttons open covers it.
  core_.display.stepsAside(panel);
  wireSwitches(panel);
  wireButtons(panel);
  // Tied to the visit like the button handlers, so that a new panel on the next visit does not
  // leave an older connection behind.
  services_.games.accountChanged.connect(core_.screens.visit(),
                                         [this](bool signedIn) { showAccount(signedIn); });
}

void SettingsPanel::wireSwitches(Element& panel) {
  const Owner& visit = core_.screens.visit();
  panel["btnMute"].onPress(visit, [this] { effectfun(); });
  panel["btnMute1"].onPress(visit, [this] { effectfun1(); });
  panel["Glow_btn"].onClick(visit, [this] { LevelGlitterFun(); });
}

void SettingsPanel::wireButtons(Element& panel) {
  const Owner& visit = core_.screens.visit();
  // The action is moved into the handler because this helper and its arguments are gone when a
  // button is pressed. `panel` is captured by reference and used only during the wiring.
  const auto withClick = [&](std::string_view button, std::function<void()> action) {
    panel[button].onPress(visit, [this, action = std::move(action)] {
      core_.sounds.btnSoundFun();
      if (action) action();
    });
  };
  // An empty action: the button only clicks, and the handler's test keeps the empty function from
  // being called.
  withClick("rate_mc", {});
  withClick("quit_it", [this] { core_.device.system.exit(); });
  withClick("close_btn", [&panel] { panel.visible = false; });
  // The contact page plays its own click.
  panel["Contact_Us"].onPress(visit, [this] { contactWanted.emit(); });
  panel["LangBtn"].onPress(visit, [this] { core_.screens.go(Screen::LangBg); });
  panel["privacy"].onClick(visit, [this] { privacy_.ShowPrivacyPop(); });
  panel["LoadcloudSave"].onClick(visit, [this] { services_.cloud.CheckSnapShots(); });
  panel["gplayLogin"].onClick(visit, [this] { services_.games.login(); });
  panel["switchAcc"].onClick(visit, [this] { services_.games.SwitchBetweenAccounts(); });
}

void SettingsPanel::onclicksetting() {
  const ElementPtr panel = settingPanels_.lock();
  // A panel that is already open is left alone, without a second click or refill.
  if (!panel || panel->visible) return;
  core_.sounds.btnSoundFun();
  settingFFun(*panel);
}

void SettingsPanel::settingFFun(Element& panel) {
  // The language screen is a tap away; where the start-up did not warm its fonts, they load now.
  core_.device.system.warmFonts();
  present(panel);
  soundFFun();
  showSwitch("Glow_btn.Glow_box", core_.record.glitter_on());
  showAccount(services_.games.signedIn());
}

void SettingsPanel::soundFFun() {
  showSwitch("btnMute", core_.record.bgsoundon());
  showSwitch("btnMute1", core_.record.effctsound());
}

void SettingsPanel::effectfun() {
  core_.sounds.btnSoundFun();
  core_.record.bgsoundon.store(!core_.record.bgsoundon());
  // Comes after the store, so that it runs with the new switch value in the record.
  core_.sounds.gamesound1();
  soundFFun();
  core_.record.MainStorage();
}

void SettingsPanel::effectfun1() {
  core_.sounds.btnSoundFun();
  core_.record.effctsound.store(!core_.record.effctsound());
  soundFFun();
  core_.record.MainStorage();
}

void SettingsPanel::LevelGlitterFun() {
  core_.record.glitter_on.store(!core_.record.glitter_on());
  showSwitch("Glow_btn.Glow_box", core_.record.glitter_on());
}

void SettingsPanel::showSwitch(std::string_view name, bool on) {
  // Frame 1 shows a switch as on, frame 2 as off.
  if (const ElementPtr panel = settingPanels_.lock()) (*panel)[name].gotoAndStop(on ? 1 : 2);
}

void SettingsPanel::showAccount(bool signedIn) {
  const ElementPtr panel = settingPanels_.lock();
  if (!panel) return;
  (*panel)["gplayLogin"].visible = !signedIn;
  (*panel)["switchAcc"].visible = signedIn;
}

}  // namespace fm
