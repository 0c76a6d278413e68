#include "platform/desktop/speakers.h"

#include <SDL.h>
#include <alsa/asoundlib.h>

#include <cstdio>

namespace fm {
namespace {

// A frame of this many samples: the device's thread wakes about 11 times a second, and a sound
// started between two frames is mixed into the next, at most 93 ms later.
constexpr Uint16 kFrameSamples = 4096;

// alsa-lib prints each step of a failed search for a device, which a player takes for a crash.
// What matters of it is said in one line below.
void ignoreAlsaFault(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

}  // namespace

Speakers::Speakers(Runtime& runtime) {
  snd_lib_error_set_handler(ignoreAlsaFault);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) open();
  present_ = device_ != 0;
  if (!present_) {
    std::fputs("No sound device was found: the game plays in silence.\n", stderr);
    return;
  }
  runtime.background.connect(owner_, [this] { close(); });
  runtime.foreground.connect(owner_, [this] { open(); });
}

Speakers::~Speakers() {
  close();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  snd_lib_error_set_handler(nullptr);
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
                             .samples = kFrameSamples,
                             .callback = feed,
                             .userdata = &stream_};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &format, nullptr, 0);
  SDL_PauseAudioDevice(device_, 0);
}

void Speakers::close() { SDL_CloseAudioDevice(std::exchange(device_, 0)); }

}  // namespace fm
