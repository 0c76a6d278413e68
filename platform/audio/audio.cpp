#include "platform/audio/audio.h"

namespace fm {
namespace {

std::string entryOf(const std::string& name) { return "sounds/" + name + ".ogg"; }

}  // namespace

SoundChannel Audio::play(const std::string& name, Repeat repeat, double volume) {
  return play(library_.holding(entryOf(name)), name, repeat, volume);
}

SoundChannel Audio::play(const PackagePtr& package, const std::string& name, Repeat repeat,
                         double volume) {
  const std::string entry = entryOf(name);
  if (!package || !package->archive().has(entry) || package->refused(entry)) {
    journal_.error("missing sound " + name);
    return 0;
  }
  package->chargeReading(entry, meter_);
  journal_.note(JournalEntry::Kind::Sound, name);
  const SoundChannel channel = mixer_.play(package, entry, repeat, volume);
  if (package->refused(entry)) journal_.error("bad sound " + name);
  return channel;
}

}  // namespace fm
