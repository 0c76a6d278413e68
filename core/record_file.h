#pragma once

#include <functional>
#include <string>

#include "platform/base/journal.h"
#include "platform/formats/value.h"
#include "platform/storage/storage.h"

namespace fm {

// A file that holds one AMF3 record: the main record, or a level file.
class RecordFile {
 public:
  // A record that would take more than `largest` bytes on disk is not written.
  RecordFile(Storage& storage, Journal& journal, std::string name, std::size_t largest)
      : storage_(storage), journal_(journal), name_(std::move(name)), largest_(largest) {}

  bool exists() const { return storage_.exists(name_); }
  // Null when the file is missing, empty or damaged. A damaged file is kept under another name, so
  // that the next write cannot destroy what might still be rescued from it.
  RecordPtr read();
  // Hands the storage the record's bytes to write soon, and gives how many, or 0 when it cannot.
  // The storage tells how the write went (Storage::writeEnded). A failure leaves the old file
  // whole; the caller goes on and the next write catches up. So does a record that could not be
  // read back or is too large, which is a Journal error besides, unless `mend` makes it smaller: it
  // is asked once, and says whether it changed the record.
  std::size_t write(const RecordPtr& record, const std::function<bool()>& mend = {});
  void createEmpty() { storage_.writeSoon(name_, ""); }
  const std::string& name() const { return name_; }

 private:
  bool keepDamaged();

  Storage& storage_;
  Journal& journal_;
  std::string name_;
  std::size_t largest_;
  bool damagedInPlace_ = false;  // it could not be moved aside, so nothing may replace it yet
};

}  // namespace fm
