#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/package/package.h"

namespace fm {

// Names one playing of a sound. It is never used again, so a stale one is harmless; 0 names none.
using SoundChannel = unsigned;

enum class Repeat { Once, Looped };

// The device's sound output.
class Mixer {
 public:
  virtual ~Mixer() = default;

  // `entry` is an Ogg Vorbis file of `package`; `volume` runs from 0 to 1.
  virtual SoundChannel play(const PackagePtr& package, const std::string& entry, Repeat repeat,
                            double volume) = 0;
  virtual void setVolume(SoundChannel channel, double volume) = 0;
  virtual void stop(SoundChannel channel) = 0;
  virtual void stopAll() = 0;
  // Those of `package`'s sounds that play or wait to, decoded or decoding.
  virtual std::size_t voicesOf(const PackagePtr& package) = 0;
};

}  // namespace fm
