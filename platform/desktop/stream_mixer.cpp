#include "platform/desktop/stream_mixer.h"

#include <algorithm>
#include <deque>
#include <set>
#include <vector>

#include "platform/desktop/vorbis_decoder.h"

namespace fm {

struct StreamMixer::Sound {
  std::weak_ptr<const Package> package;
  std::string entry;
  std::string ogg;

  bool of(const PackagePtr& other) const {
    return !package.owner_before(other) && !other.owner_before(package);
  }
  bool is(const PackagePtr& other, const std::string& otherEntry) const {
    return of(other) && entry == otherEntry;
  }

  // Null for a file that does not decode, which is refused.
  static std::shared_ptr<const Sound> load(const PackagePtr& package, const std::string& entry);
};

std::shared_ptr<const StreamMixer::Sound> StreamMixer::Sound::load(const PackagePtr& package,
                                                                   const std::string& entry) {
  auto sound = std::make_shared<Sound>();
  sound->package = package;
  sound->entry = entry;
  sound->ogg = package->read(entry).value_or("");
  // Only its headers are read here; its samples are decoded ahead, elsewhere.
  if (VorbisDecoder(sound->ogg, kSampleRate).open()) return sound;
  package->refuse(entry);
  return nullptr;
}

// A voice's decoder, while a decoding thread holds it outside the lock.
struct StreamMixer::Lent {
  SoundChannel channel;
  std::shared_ptr<const Sound> sound;  // which the decoder reads
  std::unique_ptr<VorbisDecoder> decoder;
  bool looped;
  std::vector<float> piece;  // decoded meanwhile
  bool ended = false;

  void decode(std::size_t frames) {
    if (!decoder) decoder = std::make_unique<VorbisDecoder>(sound->ogg, kSampleRate);
    piece.reserve(2 * frames);
    std::size_t decoded = decoder->decode(piece, frames);
    // A sound without samples must not loop for ever.
    if (decoded == 0 && looped && decoder->rewind()) decoded = decoder->decode(piece, frames);
    ended = decoded == 0;
  }
};

class StreamMixer::Voice {
 public:
  Voice(SoundChannel channel, std::shared_ptr<const Sound> sound, Repeat repeat, double volume)
      : channel(channel), volume(volume), sound_(std::move(sound)), repeat_(repeat) {}

  // False once the sound has ended and all of it is mixed. The pieces that it is done with go to
  // `spent`, to be let go of after the lock.
  bool addTo(std::span<float> samples, std::vector<std::vector<float>>& spent) {
    const auto gain = static_cast<float>(std::clamp(volume, 0.0, 1.0));
    while (samples.size() >= 2) {
      if (pieces_.empty()) return !ended_ || lent_;
      const std::span<const float> ahead = std::span<const float>(pieces_.front()).subspan(at_);
      const std::size_t count = std::min(ahead.size(), samples.size());
      for (std::size_t i = 0; i < count; ++i) samples[i] += ahead[i] * gain;
      at_ += count;
      aheadSamples_ -= count;
      samples = samples.subspan(count);
      if (at_ == pieces_.front().size()) {
        spent.push_back(std::move(pieces_.front()));
        pieces_.pop_front();
        at_ = 0;
      }
    }
    return true;
  }

  const Sound& sound() const { return *sound_; }
  std::shared_ptr<const Sound> sharedSound() const { return sound_; }
  bool looped() const { return repeat_ == Repeat::Looped; }
  std::size_t bytes() const {
    std::size_t bytes = 0;
    for (const std::vector<float>& piece : pieces_) bytes += piece.capacity() * sizeof(float);
    return bytes;
  }

  // Whether it may be decoded further, being fewer than `frames` ahead.
  bool wants(std::size_t frames) const { return !ended_ && !lent_ && ahead() < frames; }
  std::size_t ahead() const { return aheadSamples_ / 2; }
  std::unique_ptr<Lent> lend() {
    lent_ = true;
    return std::make_unique<Lent>(Lent{
        .channel = channel, .sound = sound_, .decoder = std::move(decoder_), .looped = looped()});
  }
  void takeBack(Lent& lent) {
    lent_ = false;
    decoder_ = std::move(lent.decoder);
    ended_ = lent.ended;
    aheadSamples_ += lent.piece.size();
    if (!lent.piece.empty()) pieces_.push_back(std::move(lent.piece));
  }

  const SoundChannel channel;
  double volume;

 private:
  std::shared_ptr<const Sound> sound_;
  Repeat repeat_;
  std::unique_ptr<VorbisDecoder> decoder_;  // opened as it is first decoded
  bool lent_ = false;                       // its decoder is out, decoding
  bool ended_ = false;                      // its decoder has given all it had
  std::deque<std::vector<float>> pieces_;   // decoded ahead
  std::size_t at_ = 0;                      // in samples of the first piece
  std::size_t aheadSamples_ = 0;            // in all its pieces from there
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
  // Read before the lock is taken, so that the device never waits for it.
  std::shared_ptr<const Sound> sound = playingSound(package, entry);
  if (!sound) sound = Sound::load(package, entry);
  if (!sound) return 0;
  std::list<Voice> started;
  started.emplace_back(++lastChannel_, sound, repeat, volume);
  std::list<Voice> leaving;  // let go of after the lock
  {
    const std::lock_guard lock(mutex_);
    makeRoomFor(*sound, leaving);
    voices_.splice(voices_.end(), started);
  }
  needsDecoding();
  return lastChannel_;
}

void StreamMixer::setVolume(SoundChannel channel, double volume) {
  const std::lock_guard lock(mutex_);
  const auto voice = std::ranges::find(voices_, channel, &Voice::channel);
  if (voice != voices_.end()) voice->volume = volume;
}

void StreamMixer::stop(SoundChannel channel) {
  std::list<Voice> leaving;
  const std::lock_guard lock(mutex_);
  const auto voice = std::ranges::find(voices_, channel, &Voice::channel);
  if (voice != voices_.end()) leaving.splice(leaving.end(), voices_, voice);
}

void StreamMixer::stopAll() {
  std::list<Voice> leaving;
  const std::lock_guard lock(mutex_);
  leaving.swap(voices_);
}

std::size_t StreamMixer::voicesOf(const PackagePtr& package) {
  const std::lock_guard lock(mutex_);
  return static_cast<std::size_t>(std::ranges::count_if(
      voices_, [&](const Voice& voice) { return voice.sound().of(package); }));
}

bool StreamMixer::needsDecodingLocked() const {
  return std::ranges::any_of(voices_,
                             [](const Voice& voice) { return voice.wants(kAheadFrames / 4); });
}

void StreamMixer::mix(std::span<float> samples) {
  std::ranges::fill(samples, 0.0F);
  std::vector<std::vector<float>> spent;
  std::list<Voice> ended;
  bool needed = false;
  {
    const std::lock_guard lock(mutex_);
    if (voices_.empty()) return;
    for (auto voice = voices_.begin(); voice != voices_.end();) {
      const auto next = std::next(voice);
      if (!voice->addTo(samples, spent)) ended.splice(ended.end(), voices_, voice);
      voice = next;
    }
    needed = needsDecodingLocked();
  }
  for (float& sample : samples) sample = std::clamp(sample, -1.0F, 1.0F);
  if (needed) needsDecoding();
}

// The voice that would fall silent first, so that one that plays is fed before any voice is
// decoded further ahead: with a piece for every voice in each frame, none that has started waits,
// however many are started beside it.
std::unique_ptr<StreamMixer::Lent> StreamMixer::lend() {
  const std::lock_guard lock(mutex_);
  Voice* neediest = nullptr;
  for (Voice& voice : voices_) {
    if (voice.wants(kAheadFrames) && (!neediest || voice.ahead() < neediest->ahead())) {
      neediest = &voice;
    }
  }
  return neediest ? neediest->lend() : nullptr;
}

void StreamMixer::giveBack(std::unique_ptr<Lent> lent) {
  const std::lock_guard lock(mutex_);
  const auto voice = std::ranges::find(voices_, lent->channel, &Voice::channel);
  // A voice stopped meanwhile: its decoder goes with `lent`, after the lock.
  if (voice != voices_.end()) voice->takeBack(*lent);
}

std::size_t StreamMixer::decodeAhead(std::size_t mostFrames) {
  std::size_t decoded = 0;
  while (decoded < mostFrames) {
    std::unique_ptr<Lent> lent = lend();
    if (!lent) break;
    lent->decode(std::min(kPieceFrames, mostFrames - decoded));
    decoded += lent->piece.size() / 2;
    giveBack(std::move(lent));
  }
  return decoded;
}

StreamMixer::Load StreamMixer::load() {
  const std::lock_guard lock(mutex_);
  Load load{.voices = voices_.size()};
  std::set<const Sound*> counted;
  for (const Voice& voice : voices_) {
    load.bytes += voice.bytes();
    if (counted.insert(&voice.sound()).second) load.bytes += voice.sound().ogg.capacity();
  }
  return load;
}

}  // namespace fm
