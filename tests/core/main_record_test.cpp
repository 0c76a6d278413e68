#include "core/main_record.h"

#include <gtest/gtest.h>

#include "platform/formats/amf3.h"
#include "platform/storage/memory_storage.h"

namespace fm {
namespace {

class MainRecordTest : public testing::Test {
 protected:
  MainRecord& start(ValueMap stored) {
    storage.write(kFile, *encodeAmf3(makeRecord(std::move(stored))));
    return restart();
  }
  MainRecord& restart() {
    record.emplace(storage, journal).load();
    return *record;
  }
  RecordPtr file() const { return decodeAmf3(storage.files.at(kFile))->record(); }

  static constexpr char kFile[] = "Frostmere.conf";
  MemoryStorage storage;
  Journal journal;
  std::optional<MainRecord> record;
};

TEST_F(MainRecordTest, AFirstStartWritesThreeKeys) {
  restart();
  EXPECT_EQ(Value(file()),
            makeRecord({{"data", makeRecord()}, {"GameEnterOnce", true}, {"tcoin", 0}}));
}

TEST_F(MainRecordTest, RestoresByEachFieldsRuleAndKeepsUnknownKeys) {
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
  EXPECT_EQ(restored.StarArray->items.size(), 102);
  EXPECT_EQ(restored.L[60](), 3);
  EXPECT_FALSE(restored.FreeCoin11());
  EXPECT_EQ(restored.field("totalGems")->toValue(), 4);
  EXPECT_EQ(file()->get("future"), makeArray({1}));
}

TEST_F(MainRecordTest, ARecordWithoutTheMarkerIsRestoredOnlyAtTheNextStart) {
  EXPECT_EQ(start({{"ssst", 5}}).ssst(), 0);
  EXPECT_EQ(restart().ssst(), 5);
}

TEST_F(MainRecordTest, ARestoredArrayIsTheRecordsOwnUntilACopyIsStored) {
  MainRecord& restored = start({{"GameEnterOnce", true}, {"StarTaken", makeArray()}});
  restored.StarTaken->push(1);
  restored.MainStorage();
  EXPECT_EQ(file()->get("StarTaken"), makeArray({1}));
  restored.StarTaken.storeCopy();
  restored.StarTaken->push(2);
  restored.MainStorage();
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
  MainRecord& running = restart();
  storage.readOnly = false;
  running.MainStorage();
  running.MainStorage();
  EXPECT_EQ(storage.read("Frostmere.conf.damaged"), "\x0a torn");
  EXPECT_EQ(storage.files.size(), 2);
  EXPECT_TRUE(file()->has("GameEnterOnce"));
}

TEST_F(MainRecordTest, ARecordTooLargeForItsFileIsNotWrittenAndPlayGoesOn) {
  std::vector<std::string> errors;
  Owner owner;
  journal.noted.connect(owner, [&](const JournalEntry& entry) { errors.push_back(entry.name); });
  MainRecord& running = start({{"GameEnterOnce", true}, {"TotalHintCount", 3}});
  // Texts of 1,000 characters that differ, so that none is written as a reference.
  const ArrayPtr huge = makeArray();
  for (int i = 0; i < 1100; ++i) huge->push(std::to_string(i) + std::string(1000, 'x'));
  running.SarrShownHint.store(huge);
  running.TotalHintCount.store(4);
  running.MainStorage();
  EXPECT_EQ(file()->get("TotalHintCount"), 3);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].starts_with("Frostmere.conf is not written")) << errors[0];

  running.SarrShownHint.store(makeArray());
  running.MainStorage();
  EXPECT_EQ(restart().TotalHintCount(), 4);
}

TEST_F(MainRecordTest, TheNextWriteCatchesUpWithAFailedOne) {
  MainRecord& running = restart();
  storage.readOnly = true;
  running.TotalHintCount.store(7);
  running.MainStorage();
  EXPECT_FALSE(file()->has("TotalHintCount"));
  storage.readOnly = false;
  running.MainStorage();
  EXPECT_EQ(restart().TotalHintCount(), 7);
}

}  // namespace
}  // namespace fm
