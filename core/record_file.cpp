#include "core/record_file.h"

#include <optional>
#include <string>

#include "platform/formats/amf3.h"

namespace fm {

RecordPtr RecordFile::read() {
  if (!exists()) return nullptr;
  const auto bytes = storage_.read(name_);
  if (bytes && bytes->empty()) return nullptr;
  RecordPtr record = bytes ? decodeAmf3(*bytes).value_or(Value()).record() : nullptr;
  damagedInPlace_ = !record && !keepDamaged();
  return record;
}

void RecordFile::write(const RecordPtr& record) {
  if (damagedInPlace_ && exists() && !keepDamaged()) return;
  damagedInPlace_ = false;
  const std::optional<std::string> bytes = encodeAmf3(record);
  if (!bytes) {
    journal_.error(name_ + " is not written: its record nests too deeply or is too large to read");
  } else if (bytes->size() > largest_) {
    journal_.error(name_ + " is not written: its record takes " + std::to_string(bytes->size()) +
                   " bytes, more than " + std::to_string(largest_));
  } else {
    storage_.write(name_, *bytes);
  }
}

bool RecordFile::keepDamaged() {
  const std::string first = name_ + ".damaged";
  std::string kept = first;
  for (int number = 2; storage_.exists(kept); ++number) kept = first + std::to_string(number);
  return storage_.rename(name_, kept);
}

}  // namespace fm
