#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <span>

#include "platform/audio/mixer.h"

namespace fm {

// Mixes a bounded number of voices. Starting one only reads and checks its file: each voice is
// decoded ahead of the device, a piece at a time, by whoever calls `decodeAhead` (the window's
// thread for it, or the driver frame by frame), so that neither the caller of `play` nor the
// device's thread waits for decoding, and a loop goes on with the very next sample. The voices of
// one sound share its packed file.
class StreamMixer : public Mixer {
 public:
  static constexpr int kSampleRate = 44100;
  // A voice started over the cap of its sound takes the place of the oldest voice of that sound;
  // one over the cap of all takes the place of the oldest that plays once, so the music goes on.
  static constexpr std::size_t kVoicesOfOneSound = 4;
  static constexpr std::size_t kVoices = 16;
  // A voice is decoded this far ahead of the device, in frames: 32 of the device's frames, 3 s.
  // Its decoder is woken once a quarter of that is left, about every other second for the music,
  // which adds half a wake-up a second to a still screen's eleven, and it then has eight of the
  // device's frames to keep up in, on a machine however busy.
  static constexpr std::size_t kAheadFrames = 32 * 4096;
  // A voice is decoded this far at a time, so that a new voice has its first samples soon, even
  // while others are being decoded, and a voice stopped meanwhile wastes little.
  static constexpr std::size_t kPieceFrames = 2048;
  // What a caller that decodes on the thread of the app's frames decodes at most in one frame: a
  // piece for every voice, which is more than a frame of 1/24 s plays.
  static constexpr std::size_t kDecodedEachFrame = kVoices * kPieceFrames;

  StreamMixer();
  ~StreamMixer() override;
  StreamMixer(const StreamMixer&) = delete;
  StreamMixer& operator=(const StreamMixer&) = delete;

  SoundChannel play(const PackagePtr& package, const std::string& entry, Repeat repeat,
                    double volume) override;
  void setVolume(SoundChannel channel, double volume) override;
  void stop(SoundChannel channel) override;
  void stopAll() override;
  std::size_t voicesOf(const PackagePtr& package) override;

  // The next samples, left and right by turns. The audio device's thread may call this. A voice
  // whose samples are not decoded yet waits for them.
  void mix(std::span<float> samples);
  // Decodes as far as `mostFrames` frames for the voices that are least far ahead of the device;
  // returns the frames decoded, 0 when no voice needs more. One thread at a time may call this,
  // beside those that play and mix.
  std::size_t decodeAhead(std::size_t mostFrames);
  // Told, on the thread of `play` or of `mix`, that a voice needs decoding. Set before any voice
  // plays.
  std::function<void()> needsDecoding = [] {};

  struct Load {
    std::size_t voices = 0;
    std::size_t bytes = 0;  // of sound data, packed and decoded
  };
  Load load();

 private:
  struct Sound;
  class Voice;
  struct Lent;

  std::shared_ptr<const Sound> playingSound(const PackagePtr& package, const std::string& entry);
  // Moves the voices that must give way to one more of `sound` into `leaving`.
  void makeRoomFor(const Sound& sound, std::list<Voice>& leaving);
  // The decoder of the voice that is least far ahead, while that is not far enough.
  std::unique_ptr<Lent> lend();
  void giveBack(std::unique_ptr<Lent> lent);
  bool needsDecodingLocked() const;

  std::mutex mutex_;
  std::list<Voice> voices_;  // the oldest first
  SoundChannel lastChannel_ = 0;
};

}  // namespace fm
