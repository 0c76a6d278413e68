/*
 * Plays effects only while their switch is on, and restarts or stops the looped music as its own
 * switch says.
 */
#include "chapter/chapter_sounds.h"

namespace fm {

void ChapterSounds::playsound(const std::string& name) {
  if (game_.effctsound && !name.empty()) core_.audio.play(name + "_1");
}

void ChapterSounds::playsound1(const std::string& name) {
  if (game_.effctsound && !name.empty()) core_.audio.play(package_, name);
}

void ChapterSounds::gamesound() {
  constexpr double kMusicVolume = 0.5;
  // The old channel is stopped first, so two loops never overlap.
  core_.audio.stop(mySoundChanel_);
  sounBg_ = false;
  if (game_.bgsoundon) mySoundChanel_ = core_.audio.play("soundBg_1", Repeat::Looped, kMusicVolume);
}

void ChapterSounds::refresh() {
  // Music that is on and was not silenced by a pause plays on without a restart. After notePause()
  // it restarts only once pausevar is false.
  if (!game_.bgsoundon || (sounBg_ && !game_.pausevar)) gamesound();
  core_.record.bgsoundon.set(game_.bgsoundon);
  core_.record.effctsound.set(game_.effctsound);
}

void ChapterSounds::takeSwitches() {
  game_.bgsoundon = core_.record.bgsoundon();
  game_.effctsound = core_.record.effctsound();
}

}  // namespace fm
