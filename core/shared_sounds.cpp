#include "core/shared_sounds.h"

namespace fm {

void SharedSounds::Playsound(const std::string& name) {
  if (record_.effctsound()) audio_.play(name);
}

void SharedSounds::gamesound1() {
  constexpr double kMusicVolume = 0.5;
  soundOff();
  if (record_.bgsoundon()) audio_.play("bgSnd", Repeat::Looped, kMusicVolume);
}

void SharedSounds::congsound() {
  if (!chapter_.at("cong")) return;
  // Started over a loop that still plays, the tune would run against itself.
  audio_.stop(mySoundChanel1_);
  if (record_.effctsound()) mySoundChanel1_ = audio_.play("congg_1", Repeat::Looped);
}

void SharedSounds::adoptChapterSwitches() {
  // On its title page the chapter has not taken the switches yet.
  if (chapter_.loaded() && !chapter_.at("start")) {
    record_.effctsound.set(chapter_->effctsound);
    record_.bgsoundon.set(chapter_->bgsoundon);
  }
  record_.effctsound.store();
  record_.bgsoundon.store();
}

void SharedSounds::soundreset() {
  if (!chapter_.loaded()) return;
  chapter_->pausevar = false;
  adoptChapterSwitches();
  if (chapter_->bgsoundon && chapter_.inPlay()) chapter_->gamesound();
  record_.MainStorage();
}

}  // namespace fm
