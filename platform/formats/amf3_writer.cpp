/*
 * Appends a value to one string of bytes, choosing a `put` by the kind held and recursing through
 * arrays and records. Texts are numbered by content and objects by address, in the order the
 * reader will enter them in its tables, so a change in that order here needs the same change
 * there. The maps keep views and addresses into the value, which must stay unchanged meanwhile.
 * When the budget runs out, the exception reaches encodeAmf3 and the bytes so far are dropped.
 */
#include <bit>
#include <optional>
#include <unordered_map>
#include <utility>

#include "platform/formats/amf3.h"
#include "platform/formats/amf3_budget.h"
#include "platform/formats/amf3_markers.h"

namespace fm {
namespace {

using namespace amf3;

class Writer {
 public:
  std::string take() { return std::move(bytes_); }

  void write(const Value& value) {
    budget_.value();
    std::visit([this](const auto& held) { put(held); }, value.variant());
  }

 private:
  void put(std::nullptr_t) { byte(kNull); }
  void put(Value::Undefined) { byte(kUndefined); }
  void put(bool flag) { byte(flag ? kTrue : kFalse); }

  void put(std::int32_t integer) {
    // The range is lopsided: -268435456 still fits, while 268435456 goes out as a double. It reads
    // back as a double too, which Value holds equal to the integer.
    if (integer < -kIntegerLimit || integer >= kIntegerLimit) {
      return put(static_cast<double>(integer));
    }
    byte(kInteger);
    // The mask keeps the low 29 bits, so -1 is written as 0x1fffffff.
    u29(static_cast<std::uint32_t>(integer) & 0x1fffffff);
  }

  void put(double number) {
    byte(kDouble);
    const auto bits = std::bit_cast<std::uint64_t>(number);
    for (int shift = 56; shift >= 0; shift -= 8) byte(bits >> shift);
  }

  void put(const std::string& value) {
    byte(kString);
    heldText(value);
  }

  void put(const ArrayPtr& array) {
    byte(kArray);
    if (referTo(array.get())) return;
    const Budget::Opened opened = budget_.open(sizeof(Array));
    // The low bit marks content rather than a reference: 2 items give 5. A count too large for the
    // 29 bits never gets out, since each item is charged a visit and the budget ends first.
    u29(array->items.size() << 1 | 1);
    members(array->named);
    for (const Value& item : array->items) write(item);
    objects_[array.get()].shape = budget_.close(opened);
  }

  void put(const RecordPtr& record) {
    constexpr int kNewDynamicTraits = 0b1011;
    constexpr int kFirstTraitsAgain = 0b0001;
    byte(kObject);
    if (referTo(record.get())) return;
    const Budget::Opened opened = budget_.open(sizeof(Record));
    // All records share one set of traits, written with the first. Later ones write 0b0001, from
    // which the reader takes off the low bit and is left with 0, a reference to traits 0.
    if (std::exchange(traitsWritten_, true)) {
      byte(kFirstTraitsAgain);
    } else {
      byte(kNewDynamicTraits);
      // The class name, empty for an anonymous object.
      text("");
    }
    members(record->entries);
    objects_[record.get()].shape = budget_.close(opened);
  }

  void members(const ValueMap& entries) {
    for (const auto& [key, value] : entries) {
      // The empty name ends the list, so no member can bear it.
      if (key.empty()) continue;
      heldText(key);
      write(value);
    }
    text("");
  }

  // Writes a reference if `object` has been written before; otherwise numbers it. A value that
  // holds itself could never be read back.
  bool referTo(const void* object) {
    // The size is taken before the insertion, so the first object gets 0, as in the reader's
    // table.
    const auto [known, isNew] = objects_.try_emplace(object, Object{objects_.size()});
    if (isNew) return false;
    if (!known->second.shape) throw Budget::Exceeded{};
    budget_.refer(*known->second.shape);
    // The low bit stays 0 to mark a reference: object 3 is written as 6.
    u29(known->second.index << 1);
    return true;
  }

  // A text that the reader keeps: a text value or a member's name.
  void heldText(std::string_view value) {
    budget_.text(value.size());
    text(value);
  }

  void text(std::string_view value) {
    // The empty text is written out each time and never numbered, just as the reader leaves it out
    // of its table.
    if (!value.empty()) {
      const auto [known, isNew] = strings_.try_emplace(value, strings_.size());
      if (!isNew) return u29(known->second << 1);
    }
    u29(value.size() << 1 | 1);
    bytes_ += value;
  }

  // The high bit says that another byte follows: 128 becomes 0x81 0x00. From 1 << 21 on, the
  // fourth byte holds eight bits instead of seven, hence the shifts 22, 15 and 8.
  void u29(std::size_t value) {
    if (value >= 1 << 21) {
      for (const int shift : {22, 15, 8}) byte(value >> shift | 0x80);
      return byte(value);
    }
    if (value >= 1 << 14) byte(value >> 14 | 0x80);
    if (value >= 1 << 7) byte(value >> 7 | 0x80);
    byte(value & 0x7f);
  }

  void byte(std::uint64_t value) { bytes_ += static_cast<char>(value & 0xff); }

  struct Object {
    std::size_t index;
    std::optional<Budget::Shape> shape;  // none while it is being written
  };

  std::string bytes_;
  std::unordered_map<std::string_view, std::size_t> strings_;
  std::unordered_map<const void*, Object> objects_;
  bool traitsWritten_ = false;
  Budget budget_;
};

}  // namespace

std::optional<std::string> encodeAmf3(const Value& value) {
  try {
    Writer writer;
    writer.write(value);
    return writer.take();
  } catch (const Budget::Exceeded&) {
    return std::nullopt;
  }
}

}  // namespace fm
