#pragma once

#include "platform/audio/silent_mixer.h"
#include "platform/desktop/stream_mixer.h"
#include "platform/desktop/voice_decoding.h"
#include "platform/runtime.h"

namespace fm {

// The machine's sound output. Without one the game plays in silence. The device is given
// up while the app is in the background, since even silence keeps it busy.
class Speakers {
 public:
  explicit Speakers(Runtime& runtime);
  ~Speakers();
  Speakers(const Speakers&) = delete;
  Speakers& operator=(const Speakers&) = delete;

  Mixer& mixer() { return present_ ? static_cast<Mixer&>(stream_) : silence_; }

 private:
  void open();
  void close();

  StreamMixer stream_;
  VoiceDecoding decoding_{stream_};
  SilentMixer silence_;
  std::uint32_t device_ = 0;
  bool present_ = false;
  Owner owner_;
};

}  // namespace fm
