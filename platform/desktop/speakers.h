#pragma once

#include "platform/audio/silent_mixer.h"
#include "platform/desktop/stream_mixer.h"

namespace fm {

// The machine's sound output. Without one the game plays in silence.
class Speakers {
 public:
  Speakers();
  ~Speakers();
  Speakers(const Speakers&) = delete;
  Speakers& operator=(const Speakers&) = delete;

  Mixer& mixer() { return device_ != 0 ? static_cast<Mixer&>(stream_) : silence_; }

 private:
  StreamMixer stream_;
  SilentMixer silence_;
  std::uint32_t device_ = 0;
};

}  // namespace fm
