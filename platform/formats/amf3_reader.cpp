/*
 * Decodes one value by recursive descent: a marker byte chooses the kind, and arrays and records
 * call back into read for their content. Texts, objects and traits enter three tables in the order
 * they are met, and a later reference is an index into one of them, so the moment of each entry is
 * part of the format. Malformed and Budget::Exceeded both unwind to decodeAmf3, which answers with
 * nothing. Bytes after the first value are ignored.
 */
#include <bit>
#include <optional>
#include <utility>

#include "platform/formats/amf3.h"
#include "platform/formats/amf3_budget.h"
#include "platform/formats/amf3_markers.h"

namespace fm {
namespace {

using namespace amf3;

struct Malformed {};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  Value read() {
    budget_.value();
    switch (byte()) {
      case kUndefined:
        return Value::Undefined{};
      case kNull:
        return {};
      case kFalse:
        return false;
      case kTrue:
        return true;
      case kInteger:
        // Widens 29 bits with their sign: the xor flips the sign bit and the subtraction takes it
        // back. 0x1fffffff becomes 0x0fffffff, and less 0x10000000 that is -1; 5 stays 5.
        return static_cast<std::int32_t>(u29() ^ kIntegerLimit) - kIntegerLimit;
      case kDouble:
        return number();
      case kString:
        return heldText();
      case kArray:
        return object(makeArray());
      case kObject:
        return object(makeRecord());
      default:
        throw Malformed{};
    }
  }

 private:
  struct Traits {
    bool dynamic = false;
    std::vector<std::string> sealed;
  };
  struct Object {
    Value value;
    std::optional<Budget::Shape> shape;  // none while it is still being read
  };

  // An array or an object: a reference to an earlier one, or the content of `fresh`.
  Value object(const Value& fresh) {
    const std::uint32_t head = u29();
    if ((head & 1) == 0) {
      const Object& known = entry(objects_, head >> 1);
      // Without a shape the object is still being filled, so this reference lies inside it.
      // Accepting it would make a value that holds itself, which no recursion could walk to an
      // end.
      if (!known.shape) throw Malformed{};
      budget_.refer(*known.shape);
      return known.value;
    }
    const std::size_t index = objects_.size();
    // Entered before its content is read, so that it is numbered ahead of the objects inside it.
    objects_.push_back({fresh});
    const Budget::Opened opened = budget_.open(fresh.array() ? sizeof(Array) : sizeof(Record));
    if (fresh.array()) {
      fill(*fresh.array(), head >> 1);
    } else {
      fill(*fresh.record(), head >> 1);
    }
    // Looked up again by index, since reading the content may have grown objects_ and moved its
    // entries.
    objects_[index].shape = budget_.close(opened);
    return fresh;
  }

  // Named entries come before the counted items. No room is set aside for `count`: every item
  // takes at least one byte, so a count larger than the input ends in Malformed.
  void fill(Array& array, std::uint32_t count) {
    members(array.named);
    while (count-- > 0) array.push(read());
  }

  void fill(Record& record, std::uint32_t head) {
    // The lowest bit left in `head` tells new traits from an index. The writer's 0b1011 arrives as
    // 0b101, and newTraits gets 0b10: dynamic, with no sealed names.
    const std::size_t index = (head & 1) != 0 ? newTraits(head >> 1) : head >> 1;
    // By index, since reading a member may add traits.
    for (std::size_t i = 0; i < entry(traits_, index).sealed.size(); ++i) {
      const std::string name = traits_[index].sealed[i];
      // Charged for each record, not once for the traits, since each record keeps its own copy of
      // the name.
      budget_.text(name.size());
      record.set(name, read());
    }
    // The index is in range here: the loop condition has checked it at least once, even when there
    // are no sealed names.
    if (traits_[index].dynamic) members(record.entries);
  }

  std::size_t newTraits(std::uint32_t flags) {
    const bool externalizable = (flags & 1) != 0;
    if (externalizable) throw Malformed{};
    Traits traits{(flags & 2) != 0};
    text();  // the class name, which a record does not keep
    for (std::uint32_t count = flags >> 2; count > 0; --count) {
      traits.sealed.push_back(text());
      budget_.text(traits.sealed.back().size());
    }
    traits_.push_back(std::move(traits));
    return traits_.size() - 1;
  }

  void members(ValueMap& entries) {
    // An empty name ends the list. A name given twice keeps its last value.
    for (std::string key = text(); !key.empty(); key = text()) {
      budget_.text(key.size());
      entries.insert_or_assign(key, read());
    }
  }

  std::string heldText() {
    std::string value = text();
    budget_.text(value.size());
    return value;
  }

  std::string text() {
    const std::uint32_t head = u29();
    const bool reference = (head & 1) == 0;
    const std::string_view value = reference ? entry(strings_, head >> 1) : take(head >> 1);
    // An empty text gets no number; giving it one would shift every later reference. The views
    // point into the input, which must outlive the reader.
    if (!reference && !value.empty()) strings_.push_back(value);
    return std::string(value);
  }

  double number() {
    std::uint64_t bits = 0;
    // The highest byte comes first.
    for (int i = 0; i < 8; ++i) bits = bits << 8 | byte();
    return std::bit_cast<double>(bits);
  }

  // Seven bits a byte while the high bit is set, but a fourth byte gives all eight, which makes
  // 29. The bytes 0x81 0x00 are 1 << 7 | 0, or 128.
  std::uint32_t u29() {
    std::uint32_t value = 0;
    for (int i = 0; i < 3; ++i) {
      const std::uint8_t next = byte();
      value = value << 7 | (next & 0x7f);
      if (next < 0x80) return value;
    }
    return value << 8 | byte();
  }

  std::uint8_t byte() { return static_cast<std::uint8_t>(take(1)[0]); }

  std::string_view take(std::size_t count) {
    if (count > rest_.size()) throw Malformed{};
    return std::exchange(rest_, rest_.substr(count)).substr(0, count);
  }

  template <class T>
  static const T& entry(const std::vector<T>& table, std::size_t index) {
    if (index >= table.size()) throw Malformed{};
    return table[index];
  }

  std::string_view rest_;
  std::vector<std::string_view> strings_;
  std::vector<Object> objects_;
  std::vector<Traits> traits_;
  Budget budget_;
};

}  // namespace

std::optional<Value> decodeAmf3(std::string_view bytes) {
  try {
    return Reader(bytes).read();
  } catch (const Malformed&) {
    return std::nullopt;
  } catch (const Budget::Exceeded&) {
    return std::nullopt;
  }
}

}  // namespace fm
