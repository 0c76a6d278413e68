#pragma once

#include <string>

#include "platform/base/signal.h"

namespace fm {

// Something the app did that leaves no trace on the screen.
struct JournalEntry {
  enum class Kind { Analytics, Link, Share, Sound, Error };
  Kind kind;
  std::string name;
};

// Keeps nothing itself: the driver collects the entries, and the window prints the errors.
class Journal {
 public:
  void note(JournalEntry::Kind kind, std::string name) { noted.emit({kind, std::move(name)}); }
  // A fault of the content that the game plays on through: a script error, a missing name.
  void error(std::string what) { note(JournalEntry::Kind::Error, std::move(what)); }

  Signal<const JournalEntry&> noted;
};

}  // namespace fm
