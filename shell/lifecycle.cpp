/*
 * Pauses and resumes the app around the popup popupMc. deActivate silences, freezes and saves;
 * Activate only lets the stage move again, and continueFun, from the popup or after an advert,
 * brings back sound and play. The chapter's own pause shares pauseAndSave but skips the popup.
 */
#include "shell/lifecycle.h"

namespace fm {

Lifecycle::Lifecycle(Core& core, Runtime& runtime)
    : core_(core), runtime_(runtime), popupMc_(core.display.place(Layer::Pause, "popupMc")) {
  (*popupMc_)["continu"].onPress(owner_, [this] { continueFun(); });
}

void Lifecycle::handleBackgroundAndForeground() {
  runtime_.background.connect(owner_, [this] { deActivate(); });
  runtime_.foreground.connect(owner_, [this] { Activate(); });
}

void Lifecycle::deActivate() {
  core_.sounds.soundOff();
  // Nobody sees the animations now; timers and an advert go on. A chapter that is loading moves
  // on with its loading bar, so that it arrives while the player is away.
  if (!loadingChapter()) core_.stage.setFrameRate(0);
  present(*popupMc_);
  // Before the preloader screen the popup is all there is: nothing is saved here, and continueFun
  // likewise stops after hiding it.
  if (!running()) return;
  if (core_.chapter.inPlay()) core_.chapter->closePauseOverlay();
  pauseAndSave();
}

void Lifecycle::Activate() {
  core_.stage.setFrameRate(Stage::kFrameRate);
  activated.emit();
}

void Lifecycle::continueFun() {
  core_.stage.setFrameRate(Stage::kFrameRate);
  popupMc_->visible = false;
  if (!running()) return;
  core_.sounds.soundOff();
  core_.sounds.btnSoundFun();
  if (core_.chapter.loaded()) {
    core_.sounds.soundreset();
    UrateusFun();
  } else if (core_.record.bgsoundon()) {
    core_.sounds.gamesound1();
  }
  resumed.emit();
}

void Lifecycle::extendPause() {
  // Runs the whole pause again, because the first one found no loaded chapter to stop.
  if (popupMc_->visible) deActivate();
}

void Lifecycle::userIdele1() {
  if (core_.chapter.loaded()) core_.sounds.soundOff();
  pauseAndSave();
}

void Lifecycle::UrateusFun() {
  if (core_.chapter.inPlay()) core_.chapter->rearm();
  core_.sounds.congsound();
}

void Lifecycle::pauseAndSave() {
  core_.sounds.adoptChapterSwitches();
  if (core_.chapter.loaded()) {
    core_.chapter->pausevar = true;
    if (core_.chapter.inPlay()) core_.chapter->removel();
    // The chapter's record goes out first, then the main record is written, and `saving` comes
    // last for whatever is still waiting.
    chapterPaused.emit(core_.chapter->record());
  }
  core_.record.saveNow();
  saving.emit();
}

}  // namespace fm
