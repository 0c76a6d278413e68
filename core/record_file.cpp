/*
 * Reads and writes one record as AMF3 while guarding a file that did not decode. read tries to
 * rename such a file; if that fails, damagedInPlace_ makes write try again before it replaces
 * anything.
 */
#include "core/record_file.h"

#include <optional>
#include <string>

#include "platform/formats/amf3.h"

namespace fm {

RecordPtr RecordFile::read() {
  if (!exists()) return nullptr;
  const auto bytes = storage_.read(name_);
  // An empty file, as createEmpty leaves, is no damage and is not set aside.
  if (bytes && bytes->empty()) return nullptr;
  RecordPtr record = bytes ? decodeAmf3(*bytes).value_or(Value()).record() : nullptr;
  damagedInPlace_ = !record && !keepDamaged();
  return record;
}

std::size_t RecordFile::write(const RecordPtr& record, const std::function<bool()>& mend) {
  if (damagedInPlace_ && exists() && !keepDamaged()) return 0;
  damagedInPlace_ = false;
  std::optional<std::string> bytes = encodeAmf3(record);
  // The new bytes are measured again below, as `mend` may not have cut enough.
  if (bytes && bytes->size() > largest_ && mend && mend()) bytes = encodeAmf3(record);
  if (!bytes) {
    journal_.error(name_ + " is not written: its record nests too deeply or is too large to read");
  } else if (bytes->size() > largest_) {
    journal_.error(name_ + " is not written: its record takes " + std::to_string(bytes->size()) +
                   " bytes, more than " + std::to_string(largest_));
  } else {
    storage_.writeSoon(name_, *bytes);
    return bytes->size();
  }
  return 0;
}

bool RecordFile::keepDamaged() {
  const std::string first = name_ + ".damaged";
  std::string kept = first;
  // Takes the first free name: .damaged, then .damaged2, .damaged3, so earlier copies stay.
  for (int number = 2; storage_.exists(kept); ++number) kept = first + std::to_string(number);
  return storage_.rename(name_, kept);
}

}  // namespace fm
