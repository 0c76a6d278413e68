#pragma once

#include <string>

#include "core/loaded_chapter.h"
#include "core/main_record.h"
#include "platform/audio/audio.h"

namespace fm {

// The sounds of the app, under the player's music and effects switches.
class SharedSounds {
 public:
  SharedSounds(Audio& audio, MainRecord& record, const CurrentChapter& chapter)
      : audio_(audio), record_(record), chapter_(chapter) {}

  // An effect, once.
  void Playsound(const std::string& name);
  // The click of a button; ClickSound is its other name.
  void btnSoundFun() { Playsound("arrowsnd"); }
  void FinishSound() { Playsound("finish"); }
  // The menu music, in place of all that plays.
  void gamesound1();
  // The completion tune, while the chapter shows its completion.
  void congsound();
  // Stops every sound.
  void soundOff() { audio_.stopAll(); }

  // Takes over the loaded chapter's two switches and copies them into the record.
  void adoptChapterSwitches();
  // Unpauses the loaded chapter and brings back its music.
  void soundreset();

 private:
  Audio& audio_;
  MainRecord& record_;
  const CurrentChapter& chapter_;
  SoundChannel mySoundChanel1_ = 0;  // the completion tune
};

}  // namespace fm
