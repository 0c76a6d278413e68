/*
 * Reads a string of bytes from the front and turns it into one nested value. make() picks a kind
 * by one byte and recurses through makeArray() and makeRecord(), which enter each container in
 * made_ before filling it, so a later byte can pick a finished container or one still open. The
 * destructor empties what made_ lists, so a value must not be used once its maker is gone.
 * holdsItself() is a separate depth-first walk that finds such loops.
 */
#include "tools/fuzz/value_maker.h"

#include <algorithm>
#include <bit>
#include <map>

namespace fm::fuzz {
namespace {

enum Kind : std::uint8_t {
  kNull,
  kUndefined,
  kBool,
  kInteger,
  kDouble,
  kText,
  kArray,
  kRecord,
  kShared,
  kKinds
};

// Deep enough to pass the limit of nesting.
constexpr int kDeepest = kDeepestValue + 4;

using Walked = std::map<const void*, bool>;  // true once all below it has been walked

bool comesBack(const Value& value, Walked& walked);

bool anyComesBack(const ValueMap& entries, Walked& walked) {
  // The writer leaves out a member without a name.
  return std::ranges::any_of(entries, [&](const auto& entry) {
    return !entry.first.empty() && comesBack(entry.second, walked);
  });
}

bool comesBack(const Value& value, Walked& walked) {
  const ArrayPtr array = value.array();
  const RecordPtr record = value.record();
  const void* object = array ? static_cast<const void*>(array.get()) : record.get();
  if (!object) return false;
  // False means that the walk is still below this object, so meeting it again is a loop. True
  // means that it is merely shared: in [a, a] the second a does not count as coming back.
  const auto [place, isNew] = walked.try_emplace(object, false);
  if (!isNew) return !place->second;
  const bool back =
      array ? anyComesBack(array->named, walked) ||
                  std::ranges::any_of(array->items,
                                      [&](const Value& item) { return comesBack(item, walked); })
            : anyComesBack(record->entries, walked);
  walked[object] = true;
  return back;
}

}  // namespace

ValueMaker::~ValueMaker() {
  // made_ holds only arrays and records, so what is no array must be a record.
  for (const Value& each : made_) {
    if (const ArrayPtr array = each.array()) {
      array->items.clear();
      array->named.clear();
    } else {
      each.record()->entries.clear();
    }
  }
}

bool ValueMaker::holdsItself(const Value& value) {
  Walked walked;
  return comesBack(value, walked);
}

Value ValueMaker::make(int depth) {
  if (rest_.empty()) return {};
  // There are nine kinds, so a byte of 17 gives 17 % 9 = 8, kShared.
  switch (byte() % kKinds) {
    case kNull:
      return {};
    case kUndefined:
      return Value::Undefined{};
    case kBool:
      return (byte() & 1) != 0;
    case kInteger:
      return static_cast<std::int32_t>(bits(4));
    case kDouble:
      return std::bit_cast<double>(bits(8));
    case kText:
      return text();
    case kArray:
      return depth < kDeepest ? makeArray(depth) : Value();
    case kRecord:
      return depth < kDeepest ? makeRecord(depth) : Value();
    default: {
      if (made_.empty()) return {};
      return made_[byte() % made_.size()];
    }
  }
}

Value ValueMaker::makeArray(int depth) {
  const ArrayPtr array = fm::makeArray();
  made_.push_back(array);
  for (int count = byte() % 16; count > 0 && !rest_.empty(); --count) array->push(make(depth + 1));
  // Once the bytes have run out byte() gives 0, so this entry is then added too, with a null
  // value.
  if ((byte() & 7) == 0) array->named[text()] = make(depth + 1);
  return array;
}

Value ValueMaker::makeRecord(int depth) {
  const RecordPtr record = fm::makeRecord();
  made_.push_back(record);
  for (int count = byte() % 16; count > 0 && !rest_.empty(); --count) {
    record->set(text(), make(depth + 1));
  }
  return record;
}

// A new text, of up to 64 KiB, or one made before.
std::string ValueMaker::text() {
  const std::uint8_t choice = byte();
  if (choice < 0x80 && !texts_.empty()) return texts_[choice % texts_.size()];
  // 0x85 gives 5 characters. From 0xf0 on, a further byte counts in steps of 256, so 0x02 gives
  // 512.
  const std::size_t length = choice < 0xf0 ? choice % 16 : std::size_t{byte()} << 8;
  texts_.push_back(std::string(length, static_cast<char>(byte())));
  return texts_.back();
}

std::uint8_t ValueMaker::byte() {
  if (rest_.empty()) return 0;
  const auto next = static_cast<std::uint8_t>(rest_.front());
  rest_.remove_prefix(1);
  return next;
}

// The first byte ends up highest: 01 02 gives 0x0102.
std::uint64_t ValueMaker::bits(int bytes) {
  std::uint64_t value = 0;
  while (bytes-- > 0) value = value << 8 | byte();
  return value;
}

}  // namespace fm::fuzz
