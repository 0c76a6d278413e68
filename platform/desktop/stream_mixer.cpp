#include "platform/desktop/stream_mixer.h"

#include <algorithm>
#include <optional>
#include <set>
#include <vector>

#include "platform/desktop/vorbis_decoder.h"

namespace fm {
namespace {

// A sound up to this long is decoded whole, which spares its voices a decoder each.
constexpr long long kWholeFrames = 2LL * StreamMixer::kSampleRate;
// A long sound is decoded this far ahead at a time, which keeps the decoder's work in few calls.
constexpr std::size_t kPieceFrames = 32768;

}  // namespace

struct StreamMixer::Sound {
  std::weak_ptr<const Package> package;
  std::string entry;
  std::string ogg;           // kept for the voices of a long sound
  std::vector<float> whole;  // a short sound, decoded; left and right by turns
  bool streamed = false;

  bool is(const PackagePtr& other, const std::string& otherEntry) const {
    return !package.owner_before(other) && !other.owner_before(package) && entry == otherEntry;
  }
  std::size_t bytes() const { return ogg.capacity() + whole.capacity() * sizeof(float); }

  // A file that does not decode gives a sound without samples.
  static std::shared_ptr<const Sound> load(const PackagePtr& package, const std::string& entry);
};

std::shared_ptr<const StreamMixer::Sound> StreamMixer::Sound::load(const PackagePtr& package,
                                                                   const std::string& entry) {
  auto sound = std::make_shared<Sound>();
  sound->package = package;
  sound->entry = entry;
  std::string ogg = package->read(entry).value_or("");
  VorbisDecoder decoder(ogg, kSampleRate);
  const long long length = decoder.length();
  if (length >= 0 && length <= kWholeFrames) {
    decoder.decode(sound->whole, static_cast<std::size_t>(length));
    sound->whole.shrink_to_fit();
  } else if (decoder.open()) {
    sound->ogg = std::move(ogg);
    sound->streamed = true;
  } else {
    package->refuse(entry);
  }
  return sound;
}

class StreamMixer::Voice {
 public:
  Voice(SoundChannel channel, std::shared_ptr<const Sound> sound, Repeat repeat, double volume)
      : channel(channel), volume(volume), sound_(std::move(sound)), repeat_(repeat) {}

  // False once the sound has ended.
  bool addTo(std::span<float> samples) {
    const auto gain = static_cast<float>(std::clamp(volume, 0.0, 1.0));
    while (samples.size() >= 2) {
      if (at_ == piece().size() && !next()) return false;
      const std::span<const float> ahead = piece().subspan(at_);
      const std::size_t count = std::min(ahead.size(), samples.size());
      for (std::size_t i = 0; i < count; ++i) samples[i] += ahead[i] * gain;
      at_ += count;
      samples = samples.subspan(count);
    }
    return true;
  }

  const Sound& sound() const { return *sound_; }
  std::shared_ptr<const Sound> sharedSound() const { return sound_; }
  bool looped() const { return repeat_ == Repeat::Looped; }
  std::size_t bytes() const { return decoded_.capacity() * sizeof(float); }

  const SoundChannel channel;
  double volume;

 private:
  std::span<const float> piece() const { return sound_->streamed ? decoded_ : sound_->whole; }

  // Moves on to the next piece; false at the end of the sound.
  bool next() {
    at_ = 0;
    if (!sound_->streamed) return looped() && !sound_->whole.empty();
    // Opened here, on the device's thread, so that starting a voice costs its caller nothing.
    if (!decoder_) decoder_.emplace(sound_->ogg, kSampleRate);
    decoded_.clear();
    if (decoder_->decode(decoded_, kPieceFrames) > 0) return true;
    // A sound without samples must not loop for ever.
    return looped() && decoder_->rewind() && decoder_->decode(decoded_, kPieceFrames) > 0;
  }

  std::shared_ptr<const Sound> sound_;
  Repeat repeat_;
  std::optional<VorbisDecoder> decoder_;
  std::vector<float> decoded_;  // the piece of a long sound decoded ahead
  std::size_t at_ = 0;          // in samples of the piece
};

StreamMixer::StreamMixer() = default;
StreamMixer::~StreamMixer() = default;

std::shared_ptr<const StreamMixer::Sound> StreamMixer::playingSound(const PackagePtr& package,
                                                                    const std::string& entry) {
  const std::lock_guard lock(mutex_);
  const auto voice = std::ranges::find_if(
      voices_, [&](const Voice& playing) { return playing.sound().is(package, entry); });
  return voice == voices_.end() ? nullptr : voice->sharedSound();
}

void StreamMixer::makeRoomFor(const Sound& sound, std::list<Voice>& leaving) {
  const auto ofSound = [&sound](const Voice& voice) { return &voice.sound() == &sound; };
  if (static_cast<std::size_t>(std::ranges::count_if(voices_, ofSound)) >= kVoicesOfOneSound) {
    leaving.splice(leaving.end(), voices_, std::ranges::find_if(voices_, ofSound));
  }
  if (voices_.size() >= kVoices) {
    const auto once = std::ranges::find_if(voices_, [](const Voice& v) { return !v.looped(); });
    leaving.splice(leaving.end(), voices_, once == voices_.end() ? voices_.begin() : once);
  }
}

SoundChannel StreamMixer::play(const PackagePtr& package, const std::string& entry, Repeat repeat,
                               double volume) {
  // Read and decoded before the lock is taken, so that the device never waits for it.
  std::shared_ptr<const Sound> sound = playingSound(package, entry);
  if (!sound) sound = Sound::load(package, entry);
  std::list<Voice> started;
  started.emplace_back(++lastChannel_, sound, repeat, volume);
  std::list<Voice> leaving;  // let go of after the lock
  const std::lock_guard lock(mutex_);
  makeRoomFor(*sound, leaving);
  voices_.splice(voices_.end(), started);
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

StreamMixer::Load StreamMixer::load() {
  const std::lock_guard lock(mutex_);
  Load load{.voices = voices_.size()};
  std::set<const Sound*> counted;
  for (const Voice& voice : voices_) {
    load.bytes += voice.bytes();
    if (counted.insert(&voice.sound()).second) load.bytes += voice.sound().bytes();
  }
  return load;
}

}  // namespace fm
