/*
 * Handles the menu panel and the pause overlay, both of which set pausevar while they are up.
 * build() must run first, since it makes the overlay and wires the buttons. The sound buttons flip
 * the chapter's own switches, and ChapterSounds later hands those back to the app's record.
 */
#include "chapter/game_menu.h"

namespace fm {

void GameMenu::build() {
  pauseMc_ = scene_.fill("pausebtn", "PauseUI").ptr();
  const auto wire = [this](const char* button, void (GameMenu::*action)()) {
    display_[button].onPress(scene_.run, std::bind_front(action, this));
  };
  wire("Menu", &GameMenu::onclickMenu);
  wire("pausebut", &GameMenu::pauseGame);
  wire("menuPanel.Levelskip", &GameMenu::skiplevelAction);
  wire("menuPanel.btnMute", &GameMenu::soundActions);
  wire("menuPanel.btnMute1", &GameMenu::soundActions1);
  wire("menuPanel.cbtn", &GameMenu::outMenu);
  // What its buttons open covers it.
  scene_.core.display.stepsAside(display_["menuPanel"]);
  // Starts the panel shut, which also clears pausevar and hides HideMc.
  setOpen(false);
}

void GameMenu::showSwitches() {
  display_["menuPanel.btnMute"].gotoAndStop(scene_.game.bgsoundon ? 1 : 2);
  display_["menuPanel.btnMute1"].gotoAndStop(scene_.game.effctsound ? 1 : 2);
}

void GameMenu::onclickMenu() {
  scene_.hintnewvar = true;
  overlays_.GlowVisFalseFun();
  scene_.sounds.click();
  setOpen(!display_.menuOpen());
}

void GameMenu::outMenu() {
  scene_.sounds.click();
  setOpen(false);
}

// Panel, HideMc and pausevar change together, so play counts as paused exactly when the panel is
// set open. Open, the panel stands at "cen" in full size; shut, it waits at the Menu button at a
// fifth of it. The switches are taken afresh only on opening.
void GameMenu::setOpen(bool open) {
  Element& panel = display_["menuPanel"];
  panel.visible = scene_["HideMc"].visible = scene_.game.pausevar = open;
  panel.moveTo(display_[open ? "cen" : "Menu"].position());
  panel.setScale(open ? 1 : 0.2);
  if (!open) return;
  scene_.sounds.takeSwitches();
  scene_.game.SupFun();
}

// The host decides and answers through the callback; a refusal changes nothing. Sound and play are
// halted before the jump to "cong".
void GameMenu::skiplevelAction() {
  const auto level_skipfun = [this](bool granted) {
    if (!granted) return;
    scene_.game.removel();
    scene_.goTo("cong");
  };
  scene_.host.deductSkiplevelkeys(scene_.run.guard(level_skipfun));
}

// Music needs gamesound() to start or stop at once. The effects switch below needs no such call,
// because it is looked at each time an effect is played.
void GameMenu::soundActions() {
  scene_.game.bgsoundon = !scene_.game.bgsoundon;
  scene_.sounds.gamesound();
  scene_.game.SupFun();
}

void GameMenu::soundActions1() {
  scene_.game.effctsound = !scene_.game.effctsound;
  scene_.game.SupFun();
}

void GameMenu::pauseGame() {
  overlays_.GlowVisFalseFun();
  scene_.hintnewvar = true;
  scene_.game.pausevar = true;
  // Notes that soundOff() below silences the music too, so that refresh() knows to restart it once
  // pausevar is false.
  scene_.sounds.notePause();
  // Frame 2 is the overlay when shown; closePauseOverlay() returns the clip to frame 1.
  pauseMc_->gotoAndStop(2);
  (*pauseMc_)["MC"].onPress(scene_.run, [this] { repausefun(); });
  scene_.core.sounds.soundOff();
  scene_.host.userIdele1();
}

void GameMenu::repausefun() {
  scene_.game.pausevar = false;
  closePauseOverlay();
  scene_.game.SupFun();
  scene_.host.UrateusFun();
}

}  // namespace fm
