#pragma once

#include <string>

#include "core/core.h"

namespace fm {

// A chapter's music and effects, under its own copies of the two switches.
class ChapterSounds {
 public:
  ChapterSounds(Core& core, LoadedChapter& game, PackagePtr package)
      : core_(core), game_(game), package_(std::move(package)) {}

  // An effect of the UI kit, whose sounds end in "_1"; nothing for "".
  void playsound(const std::string& name);
  // An effect of the chapter's own package; nothing for "".
  void playsound1(const std::string& name);
  void click() { playsound("arrowsnd"); }
  void glowsound() { playsound1("glSound"); }

  // Starts the music from its beginning, or stops it, as the switch says.
  void gamesound();
  // The chapter's own pause has silenced the music.
  void notePause() { sounBg_ = true; }
  // Makes the music follow its switch and a pause that has ended, and hands both switches back.
  void refresh();
  void takeSwitches();

 private:
  Core& core_;
  LoadedChapter& game_;
  PackagePtr package_;
  SoundChannel mySoundChanel_ = 0;  // the music
  bool sounBg_ = false;             // the music waits for a restart
};

}  // namespace fm
