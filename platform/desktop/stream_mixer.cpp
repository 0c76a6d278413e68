#include "platform/desktop/stream_mixer.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>

namespace fm {

class StreamMixer::Voice {
 public:
  Voice(SoundChannel channel, std::string ogg, Repeat repeat, double volume)
      : channel(channel), volume(volume), ogg_(std::move(ogg)), repeat_(repeat) {
    open_ = ov_open_callbacks(this, &file_, nullptr, 0, {read, seek, nullptr, tell}) == 0;
  }
  ~Voice() {
    if (open_) ov_clear(&file_);
  }
  Voice(const Voice&) = delete;
  Voice& operator=(const Voice&) = delete;

  // False once the sound has ended.
  bool addTo(std::span<float> samples) {
    const auto gain = static_cast<float>(std::clamp(volume, 0.0, 1.0));
    bool rewound = false;  // a sound without samples must not loop for ever
    while (open_ && samples.size() >= 2) {
      float** decoded = nullptr;
      const long count =
          ov_read_float(&file_, &decoded, static_cast<int>(samples.size() / 2), nullptr);
      if (count <= 0) {
        if (rewound || repeat_ == Repeat::Once || ov_pcm_seek(&file_, 0) != 0) return false;
        rewound = true;
        continue;
      }
      rewound = false;
      const float* right = decoded[ov_info(&file_, -1)->channels > 1 ? 1 : 0];
      for (long i = 0; i < count; ++i) {
        samples[2 * i] += decoded[0][i] * gain;
        samples[2 * i + 1] += right[i] * gain;
      }
      samples = samples.subspan(2 * count);
    }
    return open_;
  }

  const SoundChannel channel;
  double volume;

 private:
  static std::size_t read(void* to, std::size_t size, std::size_t count, void* source) {
    Voice& voice = *static_cast<Voice*>(source);
    const std::size_t copied = voice.ogg_.copy(static_cast<char*>(to), size * count, voice.offset_);
    voice.offset_ += copied;
    return copied / size;
  }

  static int seek(void* source, ogg_int64_t offset, int whence) {
    Voice& voice = *static_cast<Voice*>(source);
    const auto size = static_cast<ogg_int64_t>(voice.ogg_.size());
    offset += whence == SEEK_END ? size : whence == SEEK_CUR ? tell(source) : 0;
    if (offset < 0 || offset > size) return -1;
    voice.offset_ = offset;
    return 0;
  }

  static long tell(void* source) { return static_cast<long>(static_cast<Voice*>(source)->offset_); }

  std::string ogg_;
  std::size_t offset_ = 0;
  Repeat repeat_;
  OggVorbis_File file_{};
  bool open_ = false;
};

StreamMixer::StreamMixer() = default;
StreamMixer::~StreamMixer() = default;

SoundChannel StreamMixer::play(const PackagePtr& package, const std::string& entry, Repeat repeat,
                               double volume) {
  // Opened before the lock is taken, so that the device never waits for it.
  std::list<Voice> opened;
  opened.emplace_back(++lastChannel_, package->archive().read(entry).value_or(""), repeat, volume);
  const std::lock_guard lock(mutex_);
  voices_.splice(voices_.end(), opened);
  return lastChannel_;
}

void StreamMixer::setVolume(SoundChannel channel, double volume) {
  const std::lock_guard lock(mutex_);
  const auto voice = std::ranges::find(voices_, channel, &Voice::channel);
  if (voice != voices_.end()) voice->volume = volume;
}

void StreamMixer::stop(SoundChannel channel) {
  const std::lock_guard lock(mutex_);
  voices_.remove_if([channel](const Voice& voice) { return voice.channel == channel; });
}

void StreamMixer::stopAll() {
  const std::lock_guard lock(mutex_);
  voices_.clear();
}

void StreamMixer::mix(std::span<float> samples) {
  std::ranges::fill(samples, 0.0F);
  const std::lock_guard lock(mutex_);
  if (voices_.empty()) return;
  voices_.remove_if([samples](Voice& voice) { return !voice.addTo(samples); });
  for (float& sample : samples) sample = std::clamp(sample, -1.0F, 1.0F);
}

}  // namespace fm
