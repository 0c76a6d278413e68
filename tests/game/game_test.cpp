/*
 * Brings the app to a known state for a test and reads back what it stored and logged. `seed`
 * writes the main record before a start, `startToTitle` gets past the language screen, and
 * `reachTitle` also clears the popups. Journal entries are gathered by kind from construction on,
 * and an unexpected error fails the test as it arrives.
 */
#include "tests/game/game_test.h"

#include "platform/formats/amf3.h"
#include "platform/formats/json.h"

namespace fm {
namespace {

// The buttons that dismiss what may come up by itself over the title screen.
constexpr const char* kDismissals[] = {"Daily_Gift.btnClose", "Daily_Gift.c1"};

}  // namespace

GameTest::GameTest() {
  epochAtStart = 1'766'577'600'000;  // noon, UTC, of 24 December 2025
  noted.connect(owner_, [this](const JournalEntry& entry) {
    const bool error = entry.kind == JournalEntry::Kind::Error;
    // `insert` tells whether the error is new: a repeated one is neither kept nor reported.
    if (error && errorsOnce && !errorsKept_.insert(entry.name).second) return;
    journal_[entry.kind].push_back(entry.name);
    if (entry.kind == JournalEntry::Kind::Error && !errorsExpected) ADD_FAILURE() << entry.name;
  });
}

void GameTest::seed(const ValueMap& entries) {
  // A record already stored is kept and added to; the defaults go in only when there is none.
  RecordPtr stored = savedRecord(kMainFile);
  if (!stored) {
    stored = makeRecord({{"GameEnterOnce", true},
                         {"LangPanelSaw", true},
                         {"dummyvar24", true},
                         {"gift_Timer_checked", false},
                         {"gift_opened_server_Time", static_cast<double>(*epochAtStart) / 1000}});
  }
  for (const auto& [key, value] : entries) stored->set(key, value);
  storage->write(kMainFile, *encodeAmf3(stored));
}

void GameTest::startToTitle() {
  start();
  until([this] { return screen() == "Title" || screen() == "LangBg"; }, "the title screen");
  if (screen() == "Title") return;
  closePopups();
  tap("Titlecontinue");
}

void GameTest::reachTitle() {
  startToTitle();
  closePopups();
}

void GameTest::closePopups() {
  constexpr int kMostPopups = 10;
  // A round that finds no button ends the loop, so of the ten rounds at most nine can close a
  // popup without failing the test.
  for (int closed = 0; closed < kMostPopups; ++closed) {
    wait(500);
    const auto* button =
        std::ranges::find_if(kDismissals, [this](const char* path) { return tappable(path); });
    if (button == std::end(kDismissals)) return;
    tap(*button);
  }
  FAIL() << "the popups do not close";
}

RecordPtr GameTest::savedRecord(std::string_view file) const {
  return decodeAmf3(storage->read(file).value_or("")).value_or(Value()).record();
}

Value GameTest::saved(std::string_view key, std::string_view file) const {
  const RecordPtr stored = savedRecord(file);
  return stored ? stored->get(key) : Value();
}

std::vector<std::string> GameTest::journal(JournalEntry::Kind kind) {
  return std::exchange(journal_[kind], {});
}

void PrintTo(const Value& value, std::ostream* stream) { *stream << encodeJson(value); }

}  // namespace fm
