#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unordered_set>

#include "tools/driver/driver.h"

namespace fm {

// A test that plays the whole app, offline and in memory unless it says otherwise. It is a Driver,
// so it calls `tap` and `wait` directly. Any error in the journal fails it.
class GameTest : public testing::Test, public Driver {
 protected:
  static constexpr std::string_view kMainFile = "Frostmere.conf";

  GameTest();

  // Before a start: puts these keys into the stored main record. A new record is that of a player
  // who has seen the language screen and has no daily gift coming.
  void seed(const ValueMap& entries = {});
  // Starts the app and waits for the title screen, choosing English on a first run.
  void startToTitle();
  // The same, and closes whatever then lies over the title screen.
  void reachTitle();
  // Closes the popups that show now or in the next moments. A daily gift lets the player go only
  // once its coin has been taken.
  void closePopups();

  Core& core() const { return app().core; }
  // What the file holds now, which may be less than `field` tells.
  Value saved(std::string_view key, std::string_view file = kMainFile) const;
  // The names of this kind in the journal since the last call for that kind.
  std::vector<std::string> journal(JournalEntry::Kind kind);

  // Set by a test that provokes errors; it finds them with `journal`.
  bool errorsExpected = false;
  // Set by a test whose content may repeat an error without end: `journal` then gives each error
  // once, as the window prints it.
  bool errorsOnce = false;

 private:
  RecordPtr savedRecord(std::string_view file) const;

  std::map<JournalEntry::Kind, std::vector<std::string>> journal_;
  std::unordered_set<std::string> errorsKept_;  // with `errorsOnce`
  Owner owner_;
};

// Shows a Value in a failed expectation.
void PrintTo(const Value& value, std::ostream* stream);

}  // namespace fm
