#pragma once

#include "shell/privacy_pages.h"

namespace fm {

class Services;

// The settings, which open over the title screen.
class SettingsPanel {
 public:
  SettingsPanel(Core& core, Services& services);

  // A new, hidden panel in `holder`; it lasts for this visit of the title screen.
  void create(Element& holder);
  void onclicksetting();
  // Makes the two sound buttons show the switches, if the title screen is up.
  void soundFFun();

  Signal<> contactWanted;

 private:
  void wireSwitches(Element& panel);
  void wireButtons(Element& panel);
  // Fills the panel and shows it.
  void settingFFun(Element& panel);
  void effectfun();   // music
  void effectfun1();  // effects
  void LevelGlitterFun();
  void showSwitch(std::string_view name, bool on);
  void showAccount(bool signedIn);

  Core& core_;
  Services& services_;
  PrivacyPages privacy_;
  std::weak_ptr<Element> settingPanels_;
};

}  // namespace fm
