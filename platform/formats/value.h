#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace fm {

struct Array;
struct Record;
using ArrayPtr = std::shared_ptr<Array>;
using RecordPtr = std::shared_ptr<Record>;

// How deep a decoded value may nest. Whatever works through a value may then simply recurse.
inline constexpr int kDeepestValue = 64;

// What stored files, JSON and scripts exchange. Arrays and records are shared, not copied: two
// values may hold the same one, and a change through either shows in both.
class Value {
 public:
  struct Undefined {};
  using Variant = std::variant<std::nullptr_t, Undefined, bool, std::int32_t, double, std::string,
                               ArrayPtr, RecordPtr>;

  Value() = default;
  Value(Undefined value) : variant_(value) {}
  Value(bool value) : variant_(value) {}
  Value(std::int32_t value) : variant_(value) {}
  Value(double value) : variant_(value) {}
  Value(const char* value) : variant_(std::string(value)) {}
  Value(std::string value) : variant_(std::move(value)) {}
  Value(ArrayPtr value);   // null for a null pointer
  Value(RecordPtr value);  // null for a null pointer

  // Null or undefined.
  bool isNull() const { return variant_.index() <= 1; }
  const Variant& variant() const { return variant_; }

  // Any value converts: null is false, 0 and ""; a text counts by its numeric value (NaN if it has
  // none, 0 if blank); an integer is the number cut off and wrapped to 32 bits, 0 for NaN.
  bool toBool() const;
  std::int32_t toInt() const;
  double toNumber() const;
  std::string toText() const;
  // Null when the value is of another kind.
  ArrayPtr array() const;
  RecordPtr record() const;

  // By content; an integer equals the double of the same value.
  bool operator==(const Value& other) const;

 private:
  Variant variant_ = nullptr;
};

using ValueMap = std::map<std::string, Value, std::less<>>;

struct Array {
  std::vector<Value> items;
  ValueMap named;  // the associative entries of a stored array, kept so that they survive

  // Null beyond either end.
  Value get(int index) const;
  // Grows the array with nulls as needed; a negative index changes nothing.
  void set(int index, Value value);
  bool contains(const Value& value) const;
  void push(Value value) { items.push_back(std::move(value)); }
  // Appends `value` unless it is there; returns whether it did.
  bool pushOnce(Value value);
};

struct Record {
  ValueMap entries;

  // Null when absent.
  Value get(std::string_view key) const;
  // Present and not null.
  bool has(std::string_view key) const { return !get(key).isNull(); }
  void set(std::string_view key, Value value);
  void erase(std::string_view key);
};

ArrayPtr makeArray(std::vector<Value> items = {});
RecordPtr makeRecord(ValueMap entries = {});

}  // namespace fm
