#include "platform/desktop/speakers.h"

#include <SDL.h>

namespace fm {

Speakers::Speakers() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  const auto feed = [](void* mixer, Uint8* bytes, int size) {
    static_cast<StreamMixer*>(mixer)->mix({reinterpret_cast<float*>(bytes), size / sizeof(float)});
  };
  const SDL_AudioSpec format{.freq = StreamMixer::kSampleRate,
                             .format = AUDIO_F32SYS,
                             .channels = 2,
                             .samples = 1024,
                             .callback = feed,
                             .userdata = &stream_};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  SDL_PauseAudioDevice(device_, 0);
}

Speakers::~Speakers() {
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace fm
