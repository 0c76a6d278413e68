#include "platform/desktop/voice_decoding.h"

#include <sys/resource.h>
#include <unistd.h>

namespace fm {
namespace {

// Of the thread that calls it: the scheduler then gives it about a tenth of a core that the
// frames want too, some twenty times what the busiest voices need.
void yieldToTheFrames() {
  constexpr int kNiceness = 10;
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness);
}

}  // namespace

VoiceDecoding::VoiceDecoding(StreamMixer& mixer)
    : mixer_(mixer), thread_([this](const std::stop_token& stop) { run(stop); }) {
  mixer_.needsDecoding = [this] { wake(); };
}

VoiceDecoding::~VoiceDecoding() {
  thread_.request_stop();
  thread_.join();
  mixer_.needsDecoding = [] {};
}

void VoiceDecoding::wake() {
  {
    const std::lock_guard lock(mutex_);
    due_ = true;
  }
  woken_.notify_one();
}

void VoiceDecoding::run(const std::stop_token& stop) {
  yieldToTheFrames();
  while (!stop.stop_requested()) {
    {
      std::unique_lock lock(mutex_);
      if (!woken_.wait(lock, stop, [this] { return due_; })) return;
      due_ = false;
    }
    while (!stop.stop_requested() && mixer_.decodeAhead(StreamMixer::kPieceFrames) > 0) {
    }
  }
}

}  // namespace fm
