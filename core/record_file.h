#pragma once

#include <string>

#include "platform/formats/value.h"
#include "platform/storage/storage.h"

namespace fm {

// A file that holds one AMF3 record: the main record, or a level file.
class RecordFile {
 public:
  RecordFile(Storage& storage, std::string name) : storage_(storage), name_(std::move(name)) {}

  bool exists() const { return storage_.exists(name_); }
  // Null when the file is missing, empty or damaged. A damaged file is kept under another name, so
  // that the next write cannot destroy what might still be rescued from it.
  RecordPtr read();
  // A failure leaves the old file whole; the caller goes on and the next write catches up.
  void write(const RecordPtr& record);
  void createEmpty() { storage_.write(name_, ""); }

 private:
  bool keepDamaged();

  Storage& storage_;
  std::string name_;
  bool damagedInPlace_ = false;  // it could not be moved aside, so nothing may replace it yet
};

}  // namespace fm
