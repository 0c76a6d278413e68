#include "core/record_file.h"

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
  storage_.write(name_, encodeAmf3(record));
}

bool RecordFile::keepDamaged() {
  const std::string first = name_ + ".damaged";
  std::string kept = first;
  for (int number = 2; storage_.exists(kept); ++number) kept = first + std::to_string(number);
  return storage_.rename(name_, kept);
}

}  // namespace fm
