#pragma once

#include "shell/settings_panel.h"

namespace fm {

// The main menu. It is built anew on every entry.
class TitleScreen {
 public:
  TitleScreen(Core& core, Services& services, SettingsPanel& settings);

  // The new view, on which the other components set up what is theirs.
  Signal<Element&> built;

 private:
  void setUp();
  void wireButtons(Element& view);
  void wireDeveloperAids(Element& view);
  void showPlayer(Element& view);

  Core& core_;
  Services& services_;
  SettingsPanel& settings_;
  bool gameSoundFin_ = false;  // the menu music has been started in this run
};

// Shows the app's version in the view's VerTxt.
void showVersion(Element& view, const BuildSettings& settings);

}  // namespace fm
