#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/desktop/stream_mixer.h"

namespace fm {

// Decodes a mixer's voices ahead of the device on a thread of its own, which yields to the app's
// frames: a sound, however many content starts, takes no time of the frames, and on a busy core
// the frames come first while the voices still keep well ahead of the device.
class VoiceDecoding {
 public:
  explicit VoiceDecoding(StreamMixer& mixer);
  ~VoiceDecoding();
  VoiceDecoding(const VoiceDecoding&) = delete;
  VoiceDecoding& operator=(const VoiceDecoding&) = delete;

 private:
  void wake();
  void run(const std::stop_token& stop);

  StreamMixer& mixer_;
  std::mutex mutex_;
  std::condition_variable_any woken_;
  bool due_ = false;
  std::jthread thread_;  // last: it runs from the first, on all of the above
};

}  // namespace fm
