#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/formats/value.h"

namespace fm {

class StoredField;

// The record that stored fields copy themselves into, and the list of those fields.
struct FieldSet {
  RecordPtr sharedobj3 = makeRecord({{"data", makeRecord()}});
  std::vector<StoredField*> fields;
};

enum class Restore {
  IfPresent,  // an absent or null value leaves the field as it is
  Always,     // an absent or null value gives false or 0
  Never,
};

// A value of the app with a key in the main record. Changing the field does not change the record:
// `store` copies it there, and the next MainStorage writes it.
class StoredField {
 public:
  StoredField(FieldSet* set, std::string key, Restore rule)
      : set_(*set), key_(std::move(key)), rule_(rule) {
    set->fields.push_back(this);
  }
  virtual ~StoredField() = default;
  StoredField(const StoredField&) = delete;
  StoredField& operator=(const StoredField&) = delete;

  const std::string& key() const { return key_; }
  virtual Value toValue() const = 0;
  // Converts a plain value; an array or record field keeps its own when given another kind.
  virtual void assign(const Value& value) = 0;

  // An array or record is shared with the record from then on: changes in place need no new copy.
  void store() { storeAs(toValue()); }
  // Puts something other than the field's own value under its key.
  void storeAs(Value value) { set_.sharedobj3->set(key_, std::move(value)); }
  // What the record holds under the key.
  Value stored() const { return set_.sharedobj3->get(key_); }
  void restore() {
    if (rule_ == Restore::Always || (rule_ == Restore::IfPresent && !stored().isNull())) {
      assign(stored());
    }
  }

 private:
  FieldSet& set_;
  std::string key_;
  Restore rule_;
};

// T is bool, int, std::uint32_t, double, std::string, ArrayPtr or RecordPtr.
template <class T>
class Stored : public StoredField {
 public:
  Stored(FieldSet* set, std::string key, T initial, Restore rule = Restore::IfPresent)
      : StoredField(set, std::move(key), rule), value_(std::move(initial)) {}

  const T& operator()() const { return value_; }
  const T& operator->() const { return value_; }
  // Changes the field only.
  void set(T value) { value_ = std::move(value); }
  // Changes the field and copies it into the record.
  void store(T value) {
    set(std::move(value));
    store();
  }
  using StoredField::store;
  // Adds and stores. An integer wraps, so no stored value can overflow it.
  void add(int amount) { store(converted(toValue().toNumber() + amount)); }
  // Stores a copy of the array, which later changes in place do not reach.
  void storeCopy() requires std::is_same_v<T, ArrayPtr> {
    storeAs(std::make_shared<Array>(*value_));
  }

  Value toValue() const override {
    if constexpr (std::is_same_v<T, std::uint32_t>) {
      return value_ > INT32_MAX ? Value(static_cast<double>(value_)) : static_cast<int>(value_);
    } else {
      return value_;
    }
  }
  void assign(const Value& value) override { value_ = converted(value); }

 private:
  T converted(const Value& value) const {
    if constexpr (std::is_same_v<T, bool>) {
      return value.toBool();
    } else if constexpr (std::is_integral_v<T>) {
      return static_cast<T>(value.toInt());
    } else if constexpr (std::is_same_v<T, double>) {
      return value.toNumber();
    } else if constexpr (std::is_same_v<T, std::string>) {
      return value.toText();
    } else {
      const T* shared = std::get_if<T>(&value.variant());
      return shared ? *shared : value_;
    }
  }

  T value_;
};

// Fields named `prefix` + 1, `prefix` + 2 and so on, all with one default.
template <class T>
class StoredSeries {
 public:
  StoredSeries(FieldSet* set, const std::string& prefix, int count, T initial) {
    for (int n = 1; n <= count; ++n) {
      fields_.push_back(std::make_unique<Stored<T>>(set, prefix + std::to_string(n), initial));
    }
  }

  int count() const { return static_cast<int>(fields_.size()); }
  // n counts from 1.
  Stored<T>& operator[](int n) const { return *fields_.at(n - 1); }

 private:
  std::vector<std::unique_ptr<Stored<T>>> fields_;
};

}  // namespace fm
