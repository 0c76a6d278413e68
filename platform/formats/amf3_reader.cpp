#include <algorithm>
#include <bit>
#include <utility>

#include "platform/formats/amf3.h"
#include "platform/formats/amf3_markers.h"

namespace fm {
namespace {

using namespace amf3;

struct Malformed {};

class Reader {
 public:
  explicit Reader(std::string_view bytes) : rest_(bytes) {}

  Value read() {
    spend(sizeof(Value));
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
        return static_cast<std::int32_t>(u29() ^ kIntegerLimit) - kIntegerLimit;
      case kDouble:
        return number();
      case kString:
        return text();
      case kArray:
        return object(makeArray());
      case kObject:
        return object(makeRecord());
      default:
        throw Malformed{};
    }
  }

 private:
  // What the value may take up with every reference unfolded: a few bytes of references could
  // otherwise stand for gigabytes.
  static constexpr std::size_t kLargestValue = 64 << 20;

  struct Traits {
    bool dynamic = false;
    std::vector<std::string> sealed;
  };
  struct Object {
    Value value;
    std::size_t size = 0;  // unfolded; 0 while it is still being read
    int height = 0;
  };

  // An array or an object: a reference to an earlier one, or the content of `fresh`.
  Value object(const Value& fresh) {
    const std::uint32_t head = u29();
    if ((head & 1) == 0) {
      const Object& known = entry(objects_, head >> 1);
      if (known.size == 0) throw Malformed{};
      spend(known.size);
      reach(depth_ + known.height);
      return known.value;
    }
    const std::size_t index = objects_.size();
    const std::size_t spentBefore = spent_;
    const int deepestOutside = std::exchange(deepest_, 0);
    objects_.push_back({fresh});
    reach(++depth_);
    if (fresh.array()) {
      fill(*fresh.array(), head >> 1);
    } else {
      fill(*fresh.record(), head >> 1);
    }
    --depth_;
    objects_[index] = {fresh, spent_ - spentBefore + 1, deepest_ - depth_};
    reach(deepestOutside);
    return fresh;
  }

  void fill(Array& array, std::uint32_t count) {
    members(array.named);
    while (count-- > 0) array.push(read());
  }

  void fill(Record& record, std::uint32_t head) {
    const std::size_t index = (head & 1) != 0 ? newTraits(head >> 1) : head >> 1;
    // By index, since reading a member may add traits.
    for (std::size_t i = 0; i < entry(traits_, index).sealed.size(); ++i) {
      const std::string name = traits_[index].sealed[i];
      spend(name.size());
      record.set(name, read());
    }
    if (traits_[index].dynamic) members(record.entries);
  }

  std::size_t newTraits(std::uint32_t flags) {
    const bool externalizable = (flags & 1) != 0;
    if (externalizable) throw Malformed{};
    Traits traits{(flags & 2) != 0};
    text();  // the class name, which a record does not keep
    for (std::uint32_t count = flags >> 2; count > 0; --count) traits.sealed.push_back(text());
    traits_.push_back(std::move(traits));
    return traits_.size() - 1;
  }

  void members(ValueMap& entries) {
    for (std::string key = text(); !key.empty(); key = text()) {
      entries.insert_or_assign(key, read());
    }
  }

  std::string text() {
    const std::uint32_t head = u29();
    const bool reference = (head & 1) == 0;
    const std::string_view value = reference ? entry(strings_, head >> 1) : take(head >> 1);
    if (!reference && !value.empty()) strings_.push_back(value);
    spend(sizeof(std::string) + value.size());
    return std::string(value);
  }

  double number() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = bits << 8 | byte();
    return std::bit_cast<double>(bits);
  }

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

  void spend(std::size_t size) {
    spent_ += size;
    if (spent_ > kLargestValue) throw Malformed{};
  }

  void reach(int depth) {
    if (depth > kDeepestValue) throw Malformed{};
    deepest_ = std::max(deepest_, depth);
  }

  std::string_view rest_;
  std::vector<std::string_view> strings_;
  std::vector<Object> objects_;
  std::vector<Traits> traits_;
  std::size_t spent_ = 0;
  int depth_ = 0;
  int deepest_ = 0;  // reached inside the object that is being read
};

}  // namespace

std::optional<Value> decodeAmf3(std::string_view bytes) {
  try {
    return Reader(bytes).read();
  } catch (const Malformed&) {
    return std::nullopt;
  }
}

}  // namespace fm
