/*
 * Keeps the fields and the record `sharedobj3` in step and writes the record to its file. Requests
 * go through `pace_`, which calls `write`; the outcome comes back through the storage's
 * `writeEnded` signal, or at once if nothing could be written. Both ways end in `noteWrite`, which
 * decides whether `unsaved` is emitted.
 */
#include "core/main_record.h"

#include <algorithm>

#include "core/package_limits.h"
#include "core/spare_fields.h"
#include "platform/script/script_value.h"

namespace fm {

namespace {

// Far above any real record, which takes a few kilobytes, and far above all that packages may put
// into it.
constexpr std::size_t kLargestFile = std::size_t{1} << 20;

}  // namespace

MainRecord::MainRecord(Storage& storage, Stage& stage)
    : file_(storage, stage.journal(), "Frostmere.conf", kLargestFile),
      journal_(stage.journal()),
      pace_(stage, "Frostmere.conf", [this] { return write(); }),
      spareFields_(declareSpareFields(this)) {
  storage.writeEnded.connect(owner_, [this](const std::string& name, bool written) {
    if (name != file_.name()) {
      // A successful write of another file is taken as a cue to retry this one.
      if (written) pace_.retry();
      return;
    }
    noteWrite(written);
    if (!written) pace_.failed();
  });
}

MainRecord::~MainRecord() {
  if (pace_.asked()) pace_.writeNow();
}

void MainRecord::load() {
  if (RecordPtr record = file_.read()) sharedobj3 = std::move(record);
  loaded_ = true;
  // Null means that no earlier run has left its mark: the fields keep their start values and
  // `restored` is not emitted. The mark must be set after this test.
  if (!GameEnterOnce.stored().isNull()) retriveDatas1();
  GameEnterOnce.store(true);
  saveNow();
}

Value MainRecord::peek(const StoredField& field) {
  const RecordPtr record = file_.read();
  return record ? record->get(field.key()) : Value();
}

void MainRecord::MainStorage() {
  if (!loaded_) return;
  pace_.ask();
}

void MainRecord::saveNow() {
  if (loaded_) pace_.writeNow();
}

// The size is measured after `assign`, on the value as the field holds it. Nothing is stored until
// it has passed, and no write is asked for here.
void MainRecord::takeFromPackage(StoredField& field, const Value& value) {
  const Value before = field.toValue();
  field.assign(value);
  const auto limit = packageLimit(before);
  if (limit && unfoldedSize(field.toValue()) > *limit) {
    field.assign(before);
    throw ScriptError("host." + field.key() + " may take at most " + std::to_string(*limit) +
                      " bytes from a package");
  }
  field.store();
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

std::size_t MainRecord::write() {
  totalCoins.store();
  const std::size_t written = file_.write(sharedobj3, [this] { return mend(); });
  // Zero is a write that failed at once; success is noted only when `writeEnded` reports it.
  if (written == 0) noteWrite(false);
  return written;
}

// Of the outcomes failed, failed, written, failed, the first and the last emit `unsaved`.
void MainRecord::noteWrite(bool written) {
  if (!written && !failing_) unsaved.emit();
  failing_ = !written;
}

bool MainRecord::mend() {
  std::string cut;
  for (StoredField* each : fields) {
    const auto limit = packageLimit(each->toValue());
    if (!limit) continue;
    if (unfoldedSize(each->toValue()) > *limit) {
      each->assign(cutTo(each->toValue(), *limit));
      each->store();
    } else if (unfoldedSize(each->stored()) > *limit) {
      // Only the stored copy is too large here, so the field's own value is left as it is.
      each->storeAs(cutTo(each->stored(), *limit));
    } else {
      continue;
    }
    cut += ' ' + each->key();
  }
  if (!cut.empty())
    journal_.error("Frostmere.conf was too large to write, so these were cut:" + cut);
  return !cut.empty();
}

std::string gameKey(int chapter) { return "Game" + std::to_string(chapter); }

}  // namespace fm
