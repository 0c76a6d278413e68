#pragma once

#include <memory>
#include <set>
#include <string>

#include "platform/audio/mixer.h"
#include "platform/base/journal.h"
#include "platform/package/library.h"

namespace fm {

// Plays sounds by their linkage names. A sound that is missing, or that the mixer refused, is
// reported and stays silent.
class Audio {
 public:
  // A package's voices at once, decoded or decoding, each of which the device decodes and mixes
  // in every frame: past them a sound of the package is not started. Twice the most that chapter
  // 1, the kit or the app ever play at once, 6 each, under the fastest taps.
  static constexpr std::size_t kVoicesOfAPackage = 12;

  // `meter` charges a script that plays a sound for reading its file.
  Audio(Mixer& mixer, const Library& library, Journal& journal, const WorkMeter& meter)
      : mixer_(mixer), library_(library), journal_(journal), meter_(meter) {}

  SoundChannel play(const std::string& name, Repeat repeat = Repeat::Once, double volume = 1);
  // The sound of that name in `package`, whatever else the library holds.
  SoundChannel play(const PackagePtr& package, const std::string& name,
                    Repeat repeat = Repeat::Once, double volume = 1);
  void stop(SoundChannel channel) { mixer_.stop(channel); }
  void stopAll() { mixer_.stopAll(); }

 private:
  // Whether `package` may start one more voice. Journals once for each package that may not.
  bool roomFor(const PackagePtr& package);

  Mixer& mixer_;
  const Library& library_;
  Journal& journal_;
  const WorkMeter& meter_;
  std::set<std::weak_ptr<const Package>, std::owner_less<>> crowded_;  // journalled
};

}  // namespace fm
