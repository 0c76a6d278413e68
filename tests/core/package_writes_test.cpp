// What packages may write into the main record, and that the record holds it all.

#include <gtest/gtest.h>

#include "core/main_record.h"
#include "core/package_limits.h"
#include "platform/formats/amf3.h"
#include "platform/runtime.h"
#include "platform/script/script_value.h"
#include "platform/storage/memory_storage.h"

namespace fm {
namespace {

constexpr std::size_t kFileCap = std::size_t{1} << 20;

// A list of texts that differ from those of every other list, so that none is written as a
// reference, and that fills `limit` as nearly as whole texts can.
ArrayPtr listFilling(std::size_t limit, const std::string& tag) {
  ArrayPtr list = makeArray();
  for (int n = 0; unfoldedSize(list) + 16 + 200 <= limit; ++n) {
    list->push(tag + std::to_string(n) + std::string(200 - tag.size() - 6, '.'));
  }
  return list;
}

// Numbers as keys, nested, and texts as values: each as one package might write it.
RecordPtr recordFilling(std::size_t limit, const std::string& tag) {
  RecordPtr record = makeRecord();
  for (int n = 0; unfoldedSize(record) + 400 <= limit; ++n) {
    record->set(std::to_string(n) + tag, makeArray({makeRecord({{"deep", tag}}), n}));
  }
  return record;
}

class PackageWrites : public testing::Test {
 protected:
  PackageWrites() { record.load(); }

  MemoryStorage storage;
  Runtime runtime;
  MainRecord record{storage, runtime.stage};
};

TEST_F(PackageWrites, AValuePastItsFieldsLimitIsRefusedAndTheFieldKeepsItsOwn) {
  record.nameStr.store("Ada");
  record.SarrShownHint.store(makeArray({"11"}));
  const struct {
    const char* field;
    Value value;
  } refused[] = {
      {"nameStr", std::string(kLongestPackageText, 'n')},
      {"SarrShownHint", listFilling(2 * kLargestPackageList, "a")},
      {"completed", recordFilling(2 * kLargestPackageList, "r")},
      {"Arr_hintUse", makeArray({std::string(kLargestPackageList, 'x')})},
  };
  for (const auto& [name, value] : refused) {
    StoredField& field = *record.field(name);
    const Value own = field.toValue();
    const Value stored = field.stored();
    EXPECT_THROW(record.takeFromPackage(field, value), ScriptError) << name;
    EXPECT_EQ(field.toValue(), own) << name;
    EXPECT_EQ(field.stored(), stored) << name;
  }
  record.takeFromPackage(*record.field("nameStr"), "Grace");
  record.takeFromPackage(*record.field("TotalHintCount"), std::string(1000, '7'));
  EXPECT_EQ(record.nameStr(), "Grace");
  EXPECT_EQ(record.nameStr.stored(), "Grace");
}

TEST_F(PackageWrites, EveryFieldAtItsLimitAndTheLargestProgressFitTheFile) {
  int fields = 0;
  for (StoredField* field : record.fields) {
    const auto limit = packageLimit(field->toValue());
    if (!limit) continue;
    ++fields;
    const std::string tag = field->key().substr(0, 6);
    const Value filling = *limit == kLongestPackageText ? Value(std::string(*limit - 16, 't'))
                          : field->toValue().record()   ? Value(recordFilling(*limit, tag))
                                                        : Value(listFilling(*limit, tag));
    record.takeFromPackage(*field, filling);
  }
  EXPECT_GT(fields, 30);
  // All that play adds: every chapter completed, with every hint and skip paid for.
  for (int chapter = 1; chapter <= kChapterCount; ++chapter) {
    record.completed->set(gameKey(chapter), true);
    record.sharedobj3->set(gameKey(chapter), makeRecord());
    for (const auto* list : {&record.DeleteCheckArray, &record.StarTaken, &record.arrWaitingRemove,
                             &record.Arr_levelReward, &record.Arr_hintUse, &record.Arr_puzzleskip,
                             &record.arrWalkthroughEnabled}) {
      (*list)()->push(chapter);
    }
    for (int hint = 1; hint <= 40; ++hint) {
      const std::string key = std::to_string(chapter) + std::to_string(hint);
      for (const auto* list : {&record.SarrShownHint, &record.ZSarrShownHint,
                               &record.SSKarrShownHint, &record.SPVarrShownHint}) {
        (*list)()->push(key);
      }
      record.completed->set(key, true);
    }
  }
  for (StoredField* field : record.fields) field->store();
  record.saveNow();
  const std::string written = storage.files.at("Frostmere.conf");
  EXPECT_LE(written.size(), kFileCap);
  EXPECT_EQ(decodeAmf3(written)->record()->get("completed").record()->get("Game60"), true);
}

}  // namespace
}  // namespace fm
