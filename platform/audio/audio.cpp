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
  if (!package || !package->archive().has(entryOf(name))) {
    journal_.error("missing sound " + name);
    return 0;
  }
  journal_.note(JournalEntry::Kind::Sound, name);
  return mixer_.play(package, entryOf(name), repeat, volume);
}

}  // namespace fm
