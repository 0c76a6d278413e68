/*
 * Turns a sound name into an Ogg entry of a package, checks it, charges for reading it and hands
 * it to the mixer. A sound stopped by the checks returns channel 0 and never reaches the mixer.
 */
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
  if (!roomFor(package)) return 0;
  package->chargeReading(entry, meter_);
  journal_.note(JournalEntry::Kind::Sound, name);
  const SoundChannel channel = mixer_.play(package, entry, repeat, volume);
  // The entry was not refused at the check above, so a refusal seen here has arisen since.
  if (package->refused(entry)) journal_.error("bad sound " + name);
  package->load().voices = mixer_.voicesOf(package);
  return channel;
}

bool Audio::roomFor(const PackagePtr& package) {
  const std::size_t voices = mixer_.voicesOf(package);
  package->load().voices = voices;
  // With 11 voices a twelfth may start; with 12 the next is turned away.
  if (voices < kVoicesOfAPackage) return true;
  package->load().overran = true;
  if (crowded_.insert(package).second) {
    journal_.error(package->name() + " plays more than " + std::to_string(kVoicesOfAPackage) +
                   " sounds at once: those past them are not played");
  }
  return false;
}

}  // namespace fm
