#include "platform/desktop/speakers.h"

#include <SDL.h>

namespace fm {

Speakers::Speakers(Runtime& runtime) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) open();
  present_ = device_ != 0;
  if (!present_) return;
  runtime.background.connect(owner_, [this] { close(); });
  runtime.foreground.connect(owner_, [this] { open(); });
}

Speakers::~Speakers() {
  close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Speakers::open() {
  // What was started while nobody listened is stale by now.
  stream_.stopAll();
  const auto feed = [](void* mixer, Uint8* bytes, int size) {
    static_cast<StreamMixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
  };
  const SDL_AudioSpec format{.freq = StreamMixer::kSampleRate,
                             .format = AUDIO_F32SYS,
                             .channels = 2,
                             .samples = 2048,
                             .callback = feed,
                             .userdata = &stream_};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  SDL_PauseAudioDevice(device_, 0);
}

void Speakers::close() { SDL_CloseAudioDevice(std::exchange(device_, 0)); }

}  // namespace fm
