/*
 * Drives a main record over an in-memory storage: an AMF3 file is put in place, the record loads
 * it, fields change, the scheduler's clock is moved on so that a write runs, and the file is
 * decoded again to be compared. The storage outlasts each record, so restarting shows what a later
 * start finds. Turning the storage's readOnly on makes writes fail.
 */
#include "core/main_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/package_limits.h"
#include "platform/formats/amf3.h"
#include "platform/runtime.h"
#include "platform/storage/memory_storage.h"

namespace fm {
namespace {

class MainRecordTest : public testing::Test {
 protected:
  MainRecord& start(ValueMap stored) {
    storage.write(kFile, *encodeAmf3(makeRecord(std::move(stored))));
    return restart();
  }
  // emplace destroys the former record before it builds the next, so nothing taken by reference
  // from the old one may be used afterwards.
  MainRecord& restart() {
    record.emplace(storage, runtime.stage).load();
    return *record;
  }
  // Asks for a write and lets it run.
  void save() {
    record->MainStorage();
    // The write waits on the scheduler, so without this step file() would still show the former
    // contents.
    runtime.scheduler.advanceTo(runtime.scheduler.now() + WritePace::kFrame);
  }
  // Decodes afresh at each call, so the result shares no arrays with the running record; at()
  // throws if nothing was ever written.
  RecordPtr file() const { return decodeAmf3(storage.files.at(kFile))->record(); }

  static constexpr char kFile[] = "Frostmere.conf";
  MemoryStorage storage;
  Runtime runtime;
  Journal& journal = runtime.journal;
  std::optional<MainRecord> record;
};

// No save() is called: loading with no file present writes by itself.
TEST_F(MainRecordTest, AFirstStartWritesThreeKeys) {
  restart();
  EXPECT_EQ(Value(file()),
            makeRecord({{"data", makeRecord()}, {"GameEnterOnce", true}, {"tcoin", 0}}));
}

TEST_F(MainRecordTest, RestoresByEachFieldsRuleAndKeepsUnknownKeys) {
  // The marker is false here and the fields are restored all the same: its presence counts, not
  // its value.
  const MainRecord& restored = start({{"GameEnterOnce", false},
                                      {"ssst", "12"},
                                      {"Langstr", 7},
                                      {"nameStr", Value()},
                                      {"StarArray", "no array"},
                                      {"L60", 3.0},
                                      {"FreeCoin11", true},
                                      {"tgem", 4},
                                      {"future", makeArray({1})}});
  EXPECT_EQ(restored.ssst(), 12);
  EXPECT_EQ(restored.Langstr(), "7");
  EXPECT_EQ(restored.nameStr(), "PLAYER001");
  // A text cannot become an array, so the default of 102 items stays.
  EXPECT_EQ(restored.StarArray->items.size(), 102);
  EXPECT_EQ(restored.L[60](), 3);
  EXPECT_FALSE(restored.FreeCoin11());
  // The field is looked up by a name that differs from its key in the file, "tgem".
  EXPECT_EQ(restored.field("totalGems")->toValue(), 4);
  EXPECT_EQ(file()->get("future"), makeArray({1}));
}

// The first start ignores the 5 but keeps it in the file and adds the marker, so the second start
// takes it.
TEST_F(MainRecordTest, ARecordWithoutTheMarkerIsRestoredOnlyAtTheNextStart) {
  EXPECT_EQ(start({{"ssst", 5}}).ssst(), 0);
  EXPECT_EQ(restart().ssst(), 5);
}

// The first push reaches the file without a store, as field and record share one array. After
// storeCopy() the record holds its own copy, so the 2 stays in the field alone.
TEST_F(MainRecordTest, ARestoredArrayIsTheRecordsOwnUntilACopyIsStored) {
  MainRecord& restored = start({{"GameEnterOnce", true}, {"StarTaken", makeArray()}});
  restored.StarTaken->push(1);
  save();
  EXPECT_EQ(file()->get("StarTaken"), makeArray({1}));
  restored.StarTaken.storeCopy();
  restored.StarTaken->push(2);
  save();
  EXPECT_EQ(file()->get("StarTaken"), makeArray({1}));
}

TEST_F(MainRecordTest, DamagedFilesAreKeptAndNeverReplaceEachOther) {
  for (const char* damage : {"\x0a\x0b\x01 cut short", "\x04\x01"}) {
    storage.write(kFile, damage);
    EXPECT_EQ(restart().TotalHintCount(), 10);
  }
  EXPECT_EQ(storage.read("Frostmere.conf.damaged"), "\x0a\x0b\x01 cut short");
  EXPECT_EQ(storage.read("Frostmere.conf.damaged2"), "\x04\x01");
  EXPECT_TRUE(file()->has("GameEnterOnce"));
}

TEST_F(MainRecordTest, ADamagedFileThatCouldNotBeMovedAsideIsKeptBeforeALaterWrite) {
  storage.write(kFile, "\x0a torn");
  storage.readOnly = true;
  restart();
  storage.readOnly = false;
  // The second save must not set aside another copy, hence exactly two files at the end.
  save();
  save();
  EXPECT_EQ(storage.read("Frostmere.conf.damaged"), "\x0a torn");
  EXPECT_EQ(storage.files.size(), 2);
  EXPECT_TRUE(file()->has("GameEnterOnce"));
}

// Texts that differ, so that none is written as a reference.
ArrayPtr distinctTexts(int count, std::size_t length, char filler = 'x') {
  ArrayPtr texts = makeArray();
  for (int i = 0; i < count; ++i) texts->push(std::to_string(i) + std::string(length, filler));
  return texts;
}

// 1,100 texts of over 1,000 letters pass 1,100,000 bytes, too many for the file. The whole write
// is refused, so the older 3 stays there.
TEST_F(MainRecordTest, ARecordTooLargeForItsFileIsNotWrittenAndPlayGoesOn) {
  std::vector<std::string> errors;
  Owner owner;
  journal.noted.connect(owner, [&](const JournalEntry& entry) { errors.push_back(entry.name); });
  MainRecord& running = start({{"GameEnterOnce", true}, {"TotalHintCount", 3}});
  // No field holds it, so nothing can be cut.
  running.sharedobj3->set("future", distinctTexts(1100, 1000));
  running.TotalHintCount.store(4);
  save();
  EXPECT_EQ(file()->get("TotalHintCount"), 3);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].starts_with("Frostmere.conf is not written")) << errors[0];

  running.sharedobj3->erase("future");
  // The 4 stored earlier is still held in memory, so it needs no second store.
  save();
  EXPECT_EQ(restart().TotalHintCount(), 4);
}

// As packages could leave it before their writes were bounded: just inside its file, so that the
// player's next progress would not fit, or past it.
TEST_F(MainRecordTest, AFileThatPackagesFilledIsCutSoThatProgressSavesAgain) {
  // Texts of 1,000 letters in each of two lists, and whether the player's progress is what makes
  // the record too large.
  for (const auto& [texts, grown] : {std::pair{500, true}, {540, false}}) {
    std::vector<std::string> errors;
    Owner owner;
    journal.noted.connect(owner, [&](const JournalEntry& entry) { errors.push_back(entry.name); });
    MainRecord& running = start({{"GameEnterOnce", true},
                                 {"SarrShownHint", distinctTexts(texts, 1000)},
                                 {"ZSarrShownHint", distinctTexts(texts + 20, 1000, 'z')},
                                 {"future", 1}});
    running.completed->set(gameKey(2), true);
    running.completed.store();
    // 1,020 texts take about 1.03 million bytes and still fit; these 30,000 letters take them past
    // 1,048,576. With 540 and 560 texts the lists are too large from the start.
    if (grown) running.SarrShownHint->push(std::string(30'000, 'y'));
    save();
    const RecordPtr saved = file();
    EXPECT_EQ(saved->get("completed"), makeRecord({{"Game2", true}})) << texts;
    EXPECT_EQ(saved->get("future"), 1);
    for (const char* key : {"SarrShownHint", "ZSarrShownHint"}) {
      const ArrayPtr kept = saved->get(key).array();
      EXPECT_LE(unfoldedSize(kept), kLargestPackageList);
      EXPECT_EQ(kept->items.at(0).toText().substr(0, 2), key[0] == 'Z' ? "0z" : "0x")
          << "the first entries are kept";
    }
    EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("SarrShownHint ZSarrShownHint")));
  }
}

// The first failure is told, the second is silent, the success resets this, and the last failure
// is told again: two in all.
TEST_F(MainRecordTest, AFailedWriteIsToldOnceUntilOneSucceeds) {
  MainRecord& running = restart();
  int told = 0;
  Owner owner;
  running.unsaved.connect(owner, [&] { ++told; });
  for (const bool fails : {true, true, false, true}) {
    storage.readOnly = fails;
    save();
  }
  EXPECT_EQ(told, 2);
}

TEST_F(MainRecordTest, TheNextWriteCatchesUpWithAFailedOne) {
  MainRecord& running = restart();
  storage.readOnly = true;
  running.TotalHintCount.store(7);
  save();
  EXPECT_FALSE(file()->has("TotalHintCount"));
  storage.readOnly = false;
  save();
  EXPECT_EQ(restart().TotalHintCount(), 7);
}

}  // namespace
}  // namespace fm
