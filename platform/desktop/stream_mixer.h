#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <span>

#include "platform/audio/mixer.h"

namespace fm {

// Mixes a bounded number of voices. The voices of one sound share its data: a short sound is
// decoded once, whole; a long one is kept packed and each voice decodes it ahead in large pieces,
// so a long tune costs neither a wait nor much memory, and a loop goes on with the very next
// sample.
class StreamMixer : public Mixer {
 public:
  static constexpr int kSampleRate = 44100;
  // A voice started over the cap of its sound takes the place of the oldest voice of that sound;
  // one over the cap of all takes the place of the oldest that plays once, so the music goes on.
  static constexpr std::size_t kVoicesOfOneSound = 4;
  static constexpr std::size_t kVoices = 16;

  StreamMixer();
  ~StreamMixer() override;
  StreamMixer(const StreamMixer&) = delete;
  StreamMixer& operator=(const StreamMixer&) = delete;

  SoundChannel play(const PackagePtr& package, const std::string& entry, Repeat repeat,
                    double volume) override;
  void setVolume(SoundChannel channel, double volume) override;
  void stop(SoundChannel channel) override;
  void stopAll() override;

  // The next samples, left and right by turns. The audio device's thread may call this.
  void mix(std::span<float> samples);

  struct Load {
    std::size_t voices = 0;
    std::size_t bytes = 0;  // of sound data, packed and decoded
  };
  Load load();

 private:
  struct Sound;
  class Voice;

  std::shared_ptr<const Sound> playingSound(const PackagePtr& package, const std::string& entry);
  // Moves the voices that must give way to one more of `sound` into `leaving`.
  void makeRoomFor(const Sound& sound, std::list<Voice>& leaving);

  std::mutex mutex_;
  std::list<Voice> voices_;  // the oldest first
  SoundChannel lastChannel_ = 0;
};

}  // namespace fm
