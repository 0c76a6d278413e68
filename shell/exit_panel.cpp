/*
 * Opens and closes the exit panel with the back key and carries out its two buttons. Quitting ends
 * the app when no chapter is loaded, and otherwise leads from the chapter to the title screen.
 */
#include "shell/exit_panel.h"

namespace fm {

ExitPanel::ExitPanel(Core& core, Runtime& runtime)
    : core_(core), exit_panel_(core.display.place(Layer::Exit, "exit_panel")) {
  (*exit_panel_)["exit_btn"].onClick(owner_, [this] { quitFun(); });
  (*exit_panel_)["enter_inside"].onClick(owner_, [this] { Enter_in(); });
  // Before that step the back key has the device's default action.
  core_.screens.entering.connect(owner_, [this, &runtime](Screen screen) {
    if (screen == Screen::preloader) runtime.backKey.connect(owner_, [this] { buttonPressed(); });
  });
}

void ExitPanel::buttonPressed() {
  backPressed.emit();
  core_.links.hideDialog();
  // Returns early because Enter_in plays the button sound itself.
  if (exit_panel_->visible) return Enter_in();
  core_.sounds.btnSoundFun();
  (*exit_panel_)["mc"].gotoAndStop(core_.chapter.loaded() ? 2 : 1);
  present(*exit_panel_);
}

void ExitPanel::Enter_in() {
  core_.sounds.btnSoundFun();
  exit_panel_->visible = false;
}

void ExitPanel::quitFun() {
  if (!core_.chapter.loaded()) return core_.device.system.exit();
  exit_panel_->visible = false;
  // The chapter is paused and its sound switches are taken over before leavingChapter, so the
  // listeners find both done.
  core_.chapter->pausevar = true;
  core_.sounds.adoptChapterSwitches();
  leavingChapter.emit();
  core_.screens.go(Screen::Title);
}

}  // namespace fm
