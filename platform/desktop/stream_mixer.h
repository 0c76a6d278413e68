#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <span>

#include "platform/audio/mixer.h"

namespace fm {

// Mixes any number of sounds. Each is decoded as it plays, so a long tune costs neither a wait nor
// memory, and a loop goes on with the very next sample.
class StreamMixer : public Mixer {
 public:
  static constexpr int kSampleRate = 44100;

  StreamMixer();
  ~StreamMixer() override;

  SoundChannel play(const PackagePtr& package, const std::string& entry, Repeat repeat,
                    double volume) override;
  void setVolume(SoundChannel channel, double volume) override;
  void stop(SoundChannel channel) override;
  void stopAll() override;

  // The next samples, left and right by turns. The audio device's thread may call this.
  void mix(std::span<float> samples);

 private:
  class Voice;

  std::mutex mutex_;
  std::list<Voice> voices_;
  SoundChannel lastChannel_ = 0;
};

}  // namespace fm
