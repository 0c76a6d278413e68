#pragma once

#include <string>

#include "platform/audio/mixer.h"
#include "platform/base/journal.h"
#include "platform/package/library.h"

namespace fm {

// Plays sounds by their linkage names. A sound that is missing, or that the mixer refused, is
// reported and stays silent.
class Audio {
 public:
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
  Mixer& mixer_;
  const Library& library_;
  Journal& journal_;
  const WorkMeter& meter_;
};

}  // namespace fm
