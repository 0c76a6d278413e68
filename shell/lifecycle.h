#pragma once

#include "core/core.h"

namespace fm {

// Pausing and resuming: for the background, for an advert, and for the chapter's pause button.
class Lifecycle {
 public:
  Lifecycle(Core& core, Runtime& runtime);

  void handleBackgroundAndForeground();

  // Silences and freezes the app, saves, and shows the pause popup.
  void deActivate();
  // Back in the foreground; the popup waits for the player.
  void Activate();
  void continueFun();
  // For a chapter that arrives during a pause: its music and clock must wait for the player too.
  void extendPause();
  // The chapter's own pause, which has no popup.
  void userIdele1();
  // Gives a paused chapter back its input and clock, or its completion tune.
  void UrateusFun();

  // The chapter's record is to be filed.
  Signal<const RecordPtr&> chapterPaused;
  // After the main record: whatever else waits to be written, a failed write too, is to be written
  // now, on whichever screen.
  Signal<> saving;
  Signal<> activated;
  Signal<> resumed;

 private:
  bool running() const { return core_.screens.current() >= Screen::preloader; }
  bool loadingChapter() const {
    return core_.screens.current() == Screen::gamePage && !core_.chapter.loaded();
  }
  void pauseAndSave();

  Core& core_;
  Runtime& runtime_;
  ElementPtr popupMc_;
  Owner owner_;
};

}  // namespace fm
