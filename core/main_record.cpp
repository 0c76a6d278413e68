#include "core/main_record.h"

#include <algorithm>

#include "core/spare_fields.h"

namespace fm {

namespace {

// Far above any real record, which takes a few kilobytes.
constexpr std::size_t kLargestFile = std::size_t{1} << 20;

}  // namespace

MainRecord::MainRecord(Storage& storage, Journal& journal)
    : file_(storage, journal, "Frostmere.conf", kLargestFile),
      spareFields_(declareSpareFields(this)) {}

void MainRecord::load() {
  if (RecordPtr record = file_.read()) sharedobj3 = std::move(record);
  loaded_ = true;
  if (!GameEnterOnce.stored().isNull()) retriveDatas1();
  GameEnterOnce.store(true);
  MainStorage();
}

Value MainRecord::peek(const StoredField& field) {
  const RecordPtr record = file_.read();
  return record ? record->get(field.key()) : Value();
}

void MainRecord::MainStorage() {
  if (!loaded_) return;
  totalCoins.store();
  file_.write(sharedobj3);
}

void MainRecord::retriveDatas1() {
  for (StoredField* each : fields) each->restore();
  restored.emit();
}

StoredField* MainRecord::field(std::string_view name) const {
  if (name == "totalCoins") name = "tcoin";
  if (name == "totalGems") name = "tgem";
  const auto found = std::ranges::find(fields, name, &StoredField::key);
  return found == fields.end() ? nullptr : *found;
}

std::string gameKey(int chapter) { return "Game" + std::to_string(chapter); }

}  // namespace fm
