/*
 * Checks how the chapters' records reach storage: how many writes a burst of filings makes, when a
 * write happens, who hears of a failed one, and what an oversized record does to the others in its
 * file. Records are filed through LevelFiles, then read back by decoding the AMF3 bytes that
 * storage holds, so the expectations rest on what was written. Time moves only when a test
 * advances the scheduler, and with LaterStorage a write ends only at settle(). The order of
 * filing, advancing and settling is therefore part of each case.
 */
#include "progress/level_files.h"

#include <gtest/gtest.h>

#include "chapter/chapter_record.h"
#include "core/package_limits.h"
#include "platform/formats/amf3.h"
#include "platform/runtime.h"
#include "platform/script/script_value.h"
#include "platform/storage/memory_storage.h"
#include "tests/support/counting_storage.h"
#include "tests/support/later_storage.h"

namespace fm {
namespace {

// Adds up what the work meter charges and throws past a million, so a burst priced too high ends
// its test with an error.
struct Package : Payer {
  void charge(double instructions) override {
    spent += instructions;
    if (spent > 1'000'000) throw ScriptError("over budget");
  }
  double spent = 0;
};

class LevelFilesTest : public testing::Test {
 protected:
  LevelFilesTest() {
    main.load();
    // storeData1 is given no chapter; its records land under chapter 7, which saved() looks up.
    main.ssst.store(7);
    levels.emplace(counted, runtime.stage, main).load();
  }
  // Reads from `files` directly, past the counter. A missing file or record gives an empty Value,
  // so the expectation fails without a crash.
  Value saved(const char* key) const {
    const auto bytes = files.read("File1to10.conf");
    const RecordPtr records = decodeAmf3(bytes.value_or("")).value_or(Value()).record();
    const RecordPtr game = records ? records->get(gameKey(7)).record() : nullptr;
    return game ? game->get(key) : Value();
  }
  int writes() { return counted.written["File1to10.conf"].writes; }

  // Order matters: each member refers to those above it, so `levels`, which may still write as it
  // is destroyed, has to go first.
  MemoryStorage files;
  CountingStorage counted{files};
  Runtime runtime;
  MainRecord main{counted, runtime.stage};
  std::optional<LevelFiles> levels;
};

TEST_F(LevelFilesTest, APackagesFilingsOfAFrameMakeOneWrite) {
  const int before = writes();
  Package package;
  {
    const WorkMeter::Paying paying(runtime.stage.meter(), package);
    for (int run = 1; run <= 500; ++run) levels->storeData1(makeRecord({{"run", run}}));
  }
  // Runs what is due without moving the clock. The package's paying scope has closed by now, so
  // `spent` holds only the filings.
  runtime.scheduler.advanceTo(runtime.scheduler.now());
  EXPECT_EQ(writes() - before, 1);
  EXPECT_EQ(saved("run"), 500);
  // The first of the 500 filings pays for the write and the other 499 pay the price of joining it.
  EXPECT_GE(package.spent, WritePace::kWriteCost + 499 * WritePace::kMergedAskCost);
}

TEST_F(LevelFilesTest, WhatMustBeDurableNowIsWrittenAtOnceAndTheRestAtTheEnd) {
  levels->storeData1(makeRecord({{"run", 1}}));
  levels->saveNow();
  EXPECT_EQ(saved("run"), 1);
  levels->storeData1(makeRecord({{"run", 2}}));
  // The scheduler never ran, so only the destructor can have written run 2.
  levels.reset();
  EXPECT_EQ(saved("run"), 2);
}

TEST_F(LevelFilesTest, AFailedWriteIsToldOnceUntilOneSucceeds) {
  int told = 0;
  const Owner owner;
  levels->unsaved.connect(owner, [&] { ++told; });
  // The first failure is told, the second is silent, the success arms the notice again and the
  // fourth is told: two in all.
  for (const bool fails : {true, true, false, true}) {
    files.readOnly = fails;
    levels->storeData1(makeRecord());
    levels->saveNow();
  }
  EXPECT_EQ(told, 2);
}

TEST(LevelFilesBehind, AWriteThatFailsLaterIsToldWhenItEnds) {
  LaterStorage storage;
  Runtime runtime;
  MainRecord main{storage, runtime.stage};
  main.load();
  LevelFiles levels(storage, runtime.stage, main);
  levels.load();
  int told = 0;
  const Owner owner;
  levels.unsaved.connect(owner, [&] { ++told; });
  storage.readOnly = true;
  storage.settle();
  EXPECT_EQ(told, 1) << "its files could not be made; the main record's failure is not its own";
  // The failure at loading was already told, so the first round adds nothing; the success then
  // lets the last round raise the count to 2.
  for (const bool fails : {true, false, true}) {
    const int before = told;
    storage.readOnly = fails;
    levels.storeData1(makeRecord());
    levels.saveNow();
    EXPECT_EQ(told, before) << "not before the write ends";
    storage.settle();
  }
  EXPECT_EQ(told, 2);
}

// As on a disk that was full or read-only for a while: nobody asks for the files again, yet each
// is written once the storage works, by whichever comes first.
TEST(FailedWrites, StayDueUntilTheStorageTakesThem) {
  enum class Retry { Later, AtAnotherWrite, AtSaveNow };
  for (const Retry retry : {Retry::Later, Retry::AtAnotherWrite, Retry::AtSaveNow}) {
    LaterStorage storage;
    Runtime runtime;
    Scheduler& scheduler = runtime.scheduler;
    MainRecord main{storage, runtime.stage};
    main.load();
    LevelFiles levels(storage, runtime.stage, main);
    levels.load();
    storage.settle();
    storage.readOnly = true;
    main.TotalHintCount.store(7);
    main.MainStorage();
    for (int chapter = 1; chapter <= kChapterCount; chapter += 10) {
      levels.file(chapter, makeRecord({{"chapter", chapter}}));
    }
    // One frame lets the merged writes start, and settling then makes them fail.
    scheduler.advanceTo(scheduler.now() + WritePace::kFrame);
    storage.settle();
    storage.readOnly = false;
    scheduler.advanceTo(scheduler.now() + WritePace::kRetryAfter / 2);
    storage.settle();
    ASSERT_EQ(storage.read("File1to10.conf"), "") << "retried before its time";
    // With the half wait already passed, this reaches one and a half times kRetryAfter. The other
    // two ways leave the clock alone, so the timed retry cannot help them.
    if (retry == Retry::Later) scheduler.advanceTo(scheduler.now() + WritePace::kRetryAfter);
    if (retry == Retry::AtAnotherWrite) storage.writeSoon("LevelVersion.xml", "<levels/>");
    if (retry == Retry::AtSaveNow) {
      main.saveNow();
      levels.saveNow();
    }
    // Two rounds are needed: the first ends the writes under way, and the second ends those that
    // their success made due.
    storage.settle();
    scheduler.advanceTo(scheduler.now());
    storage.settle();
    const auto holds = [&](const std::string& file) {
      return decodeAmf3(storage.read(file).value_or("")).value_or(Value()).record();
    };
    ASSERT_TRUE(holds("Frostmere.conf")) << static_cast<int>(retry);
    EXPECT_EQ(holds("Frostmere.conf")->get("TotalHintCount"), 7);
    for (int chapter = 1; chapter <= kChapterCount; chapter += 10) {
      const std::string file =
          "File" + std::to_string(chapter) + "to" + std::to_string(chapter + 9) + ".conf";
      const RecordPtr records = holds(file);
      ASSERT_TRUE(records) << file << ' ' << static_cast<int>(retry);
      EXPECT_EQ(records->get(gameKey(chapter)), Value(makeRecord({{"chapter", chapter}}))) << file;
    }
  }
}

// As the app's own writes could grow one past the bound that scripts keep to.
TEST_F(LevelFilesTest, ARecordGrownPastItsBoundIsCutSoThatItsNeighboursSaveToo) {
  for (int chapter = 1; chapter <= 10; ++chapter) {
    const RecordPtr record = makeRecord({{"chapter", chapter}});
    for (int text = 0; text < (chapter == 7 ? 3000 : 200); ++text) {
      const std::string key = std::to_string(chapter) + "-" + std::to_string(text);
      // Each text starts with its own key, so AMF3 cannot shrink the file by referring back to a
      // repeated string. Chapter 7 gets over three million characters, its neighbours about
      // 200,000 each.
      record->set(key, key + std::string(1000, '.'));
    }
    levels->file(chapter, record);
  }
  levels->saveNow();
  const RecordPtr records = decodeAmf3(files.read("File1to10.conf").value()).value().record();
  for (int chapter = 1; chapter <= 10; ++chapter) {
    const RecordPtr record = records->get(gameKey(chapter)).record();
    EXPECT_LE(unfoldedSize(record), kLargestChapterRecord);
    if (chapter != 7) {
      // 200 texts and the "chapter" entry.
      EXPECT_EQ(record->entries.size(), 201) << "a neighbour was cut";
    }
  }
}

}  // namespace
}  // namespace fm
