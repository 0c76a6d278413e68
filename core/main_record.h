#pragma once

#include <string_view>

#include "core/record_file.h"
#include "core/stored_fields.h"
#include "core/write_pace.h"
#include "platform/base/signal.h"
#include "platform/stage/stage.h"

namespace fm {

// All that the app keeps between runs, apart from the chapters' own records. Keys that no field
// knows stay in `sharedobj3` and are written back as they came.
class MainRecord : public StoredFields {
 public:
  MainRecord(Storage& storage, Stage& stage);
  // Writes what was asked for and has not been written yet.
  ~MainRecord();
  MainRecord(const MainRecord&) = delete;
  MainRecord& operator=(const MainRecord&) = delete;

  // Reads the file, restores the fields and writes it back. Once, at start.
  void load();
  // What the file holds for `field`, for whoever cannot wait for `load`.
  Value peek(const StoredField& field);
  // Asks for the whole record to be written, charged to the package whose script runs now; the
  // asks of a frame make one write (WritePace).
  // Before `load` it does nothing, so the file cannot be lost unread.
  void MainStorage();
  // Writes the whole record at once, for what must be durable now: leaving the app.
  void saveNow();
  // Sets and stores a field for a package's script, which may put no more there than
  // package_limits.h allows. Throws ScriptError for more, and the field keeps its value.
  void takeFromPackage(StoredField& field, const Value& value);
  // Copies the record into the fields, then emits `restored`.
  void retriveDatas1();
  Signal<> restored;
  // A write of the record has failed. Emitted once, and again only after a write has succeeded.
  Signal<> unsaved;

  // By key, or by the field's name where the two differ. Null when there is none.
  StoredField* field(std::string_view name) const;

 private:
  std::size_t write();
  // Tells `unsaved` of a failed write, unless it has since the last one that succeeded.
  void noteWrite(bool written);
  // Cuts each field beyond what a package may put there to that much; says whether it cut any.
  bool mend();

  RecordFile file_;
  Journal& journal_;
  WritePace pace_;
  std::vector<std::unique_ptr<StoredField>> spareFields_;
  bool loaded_ = false;
  bool failing_ = false;
  Owner owner_;
};

// "Game<n>": the key of chapter n in the completed map and in its level file.
std::string gameKey(int chapter);

}  // namespace fm
