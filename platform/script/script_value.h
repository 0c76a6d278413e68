#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/formats/value.h"

namespace fm {

class Element;
class ScriptValue;
struct ScriptReference;
struct ScriptTable;

// What one value from a script may hold when it crosses into the app; past any of these it is
// refused with a ScriptError. The unfolded size counts every shared reference as a copy of its own,
// as storing the value would: each entry as 16 bytes, and a text by its length besides.
inline constexpr std::size_t kLongestScriptText = 16 << 10;
inline constexpr std::size_t kMostTableEntries = 10'000;
inline constexpr int kDeepestScriptValue = 32;
inline constexpr std::size_t kLargestUnfolded = 1 << 20;
inline constexpr std::size_t kUnfoldedEntry = 16;

// Thrown by an offered function, it becomes an error of the script that called it.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A function of a script, kept as a callback. It may outlive its sandbox.
class ScriptFunction {
 public:
  ScriptFunction() = default;
  explicit ScriptFunction(std::shared_ptr<const ScriptReference> reference)
      : reference_(std::move(reference)) {}

  explicit operator bool() const { return reference_ != nullptr; }
  // The first result. Nothing when there is no function, its sandbox is gone, or it failed; a
  // failure is in the journal.
  std::optional<ScriptValue> operator()(const std::vector<ScriptValue>& arguments) const;
  std::optional<ScriptValue> operator()() const;
  const ScriptReference* reference() const { return reference_.get(); }

 private:
  std::shared_ptr<const ScriptReference> reference_;
};

// What passes between the app and a script. A table passes as a copy.
class ScriptValue {
 public:
  using Variant = std::variant<std::monostate, bool, double, std::string, std::shared_ptr<Element>,
                               ScriptFunction, std::shared_ptr<const ScriptTable>>;

  ScriptValue() = default;
  ScriptValue(bool value) : variant_(value) {}
  ScriptValue(int value) : variant_(static_cast<double>(value)) {}
  ScriptValue(double value) : variant_(value) {}
  ScriptValue(const char* value) : variant_(std::string(value)) {}
  ScriptValue(std::string value) : variant_(std::move(value)) {}
  ScriptValue(Element& element);
  ScriptValue(Element* element);  // nil for a null pointer
  ScriptValue(const std::shared_ptr<Element>& element) : ScriptValue(element.get()) {}
  ScriptValue(ScriptFunction function);
  ScriptValue(ScriptTable table);
  ScriptValue(const Value& value);

  const Variant& variant() const { return variant_; }
  bool isNil() const { return variant_.index() == 0; }
  bool isNumber() const { return std::holds_alternative<double>(variant_); }
  bool isText() const { return std::holds_alternative<std::string>(variant_); }
  // As a script's `if` sees it: everything but nil and false.
  bool truthy() const;

  // Each throws ScriptError when the value is of another kind.
  double number() const;     // finite
  int integer() const;       // whole, and within 32 bits
  std::string text() const;  // a number counts as its digits
  Element& element() const;
  const ScriptFunction& function() const;
  const ScriptTable& table() const;
  // For storing: a table becomes an array, or a record if it has named entries.
  Value toValue() const;

  // The named entry of a table; nil when it has none.
  const ScriptValue& operator[](const std::string& name) const;
  // The entry under that number, counted from 1.
  const ScriptValue& operator[](int index) const;
  // `fallback` in place of nil.
  ScriptValue orElse(const ScriptValue& fallback) const { return isNil() ? fallback : *this; }

 private:
  template <class T>
  const T& expect(const char* kind) const;

  Variant variant_;
};

struct ScriptTable {
  std::vector<ScriptValue> items;            // the entries 1 to n
  std::map<std::string, ScriptValue> named;  // all others; a number as a key becomes its digits
};

}  // namespace fm
