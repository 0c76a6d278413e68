#pragma once

#include <string_view>

#include "core/record_file.h"
#include "core/stored_fields.h"
#include "platform/base/signal.h"

namespace fm {

// All that the app keeps between runs, apart from the chapters' own records. Keys that no field
// knows stay in `sharedobj3` and are written back as they came.
class MainRecord : public StoredFields {
 public:
  MainRecord(Storage& storage, Journal& journal);

  // Reads the file, restores the fields and writes it back. Once, at start.
  void load();
  // What the file holds for `field`, for whoever cannot wait for `load`.
  Value peek(const StoredField& field);
  // Writes the whole record. Before `load` it does nothing, so the file cannot be lost unread.
  void MainStorage();
  // Copies the record into the fields, then emits `restored`.
  void retriveDatas1();
  Signal<> restored;

  // By key, or by the field's name where the two differ. Null when there is none.
  StoredField* field(std::string_view name) const;

 private:
  RecordFile file_;
  std::vector<std::unique_ptr<StoredField>> spareFields_;
  bool loaded_ = false;
};

// "Game<n>": the key of chapter n in the completed map and in its level file.
std::string gameKey(int chapter);

}  // namespace fm
