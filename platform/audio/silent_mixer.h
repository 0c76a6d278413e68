/*
 * Plays nothing and reports no voices, so Audio's limit on voices is never reached with it.
 */
#pragma once

#include "platform/audio/mixer.h"

namespace fm {

// The mixer of a device without sound.
class SilentMixer : public Mixer {
 public:
  SoundChannel play(const PackagePtr&, const std::string&, Repeat, double) override {
    // Incremented first, so channels start at 1, as 0 names none.
    return ++lastChannel_;
  }
  void setVolume(SoundChannel, double) override {}
  void stop(SoundChannel) override {}
  void stopAll() override {}
  std::size_t voicesOf(const PackagePtr&) override { return 0; }

 private:
  SoundChannel lastChannel_ = 0;
};

}  // namespace fm
