/*
 * Converts between the app's Value and what scripts pass, and reads script values strictly. Every
 * number is held as a double and becomes an int again only in `integer` and `toValue`. The typed
 * readers end in `expect`, which turns a wrong kind into a ScriptError. Tables are shared but
 * constant, so copying a ScriptValue does not copy its entries.
 */
#include "platform/script/script_value.h"

#include <array>
#include <cmath>

#include "platform/stage/element.h"

namespace fm {
namespace {

using TablePtr = std::shared_ptr<const ScriptTable>;

// Indexed by `variant_.index()`, so the order must follow the alternatives of
// ScriptValue::Variant.
constexpr std::array kKinds = {"nil",        "a Boolean",  "a number", "a text",
                               "an element", "a function", "a table"};

// Guards the casts to int: 3.0 fits, while 2.5 and 2147483648.0 do not. NaN fails because it never
// equals itself, and infinity fails the range.
bool fitsInteger(double number) {
  return number == std::trunc(number) && number >= INT32_MIN && number <= INT32_MAX;
}

ScriptTable tableOf(const std::vector<Value>& items, const ValueMap& named) {
  return {{items.begin(), items.end()}, {named.begin(), named.end()}};
}

// An empty table becomes an array, {a = 1} a record, and {5, a = 1} an array that keeps `a` among
// its named entries. An element or a function at any depth throws.
Value storable(const ScriptTable& table) {
  const ArrayPtr array = makeArray();
  for (const ScriptValue& item : table.items) array->push(item.toValue());
  for (const auto& [name, entry] : table.named) array->named[name] = entry.toValue();
  if (array->items.empty() && !array->named.empty()) return makeRecord(array->named);
  return array;
}

}  // namespace

ScriptValue::ScriptValue(Element& element) : variant_(element.ptr()) {}

ScriptValue::ScriptValue(Element* element) {
  if (element) variant_ = element->ptr();
}

// An empty function becomes nil, so isNil() holds for it.
ScriptValue::ScriptValue(ScriptFunction function) {
  if (function) variant_ = std::move(function);
}

ScriptValue::ScriptValue(ScriptTable table)
    : variant_(std::make_shared<const ScriptTable>(std::move(table))) {}

ScriptValue::ScriptValue(const Value& value) {
  if (value.isNull()) return;
  if (const ArrayPtr array = value.array()) {
    *this = tableOf(array->items, array->named);
  } else if (const RecordPtr record = value.record()) {
    *this = tableOf({}, record->entries);
  } else if (std::holds_alternative<bool>(value.variant())) {
    variant_ = value.toBool();
  } else if (std::holds_alternative<std::string>(value.variant())) {
    variant_ = value.toText();
  } else {
    variant_ = value.toNumber();
  }
}

template <class T>
const T& ScriptValue::expect(const char* kind) const {
  if (const T* value = std::get_if<T>(&variant_)) return *value;
  throw ScriptError(std::string(kind) + " is needed, not " + kKinds.at(variant_.index()));
}

bool ScriptValue::truthy() const {
  const bool* value = std::get_if<bool>(&variant_);
  return value ? *value : !isNil();
}

double ScriptValue::number() const {
  const double value = expect<double>("a number");
  if (!std::isfinite(value)) throw ScriptError("a finite number is needed");
  return value;
}

int ScriptValue::integer() const {
  if (!fitsInteger(number())) throw ScriptError("a whole number of 32 bits is needed");
  return static_cast<int>(number());
}

std::string ScriptValue::text() const {
  return isNumber() ? toValue().toText() : expect<std::string>("a text");
}

Element& ScriptValue::element() const { return *expect<ElementPtr>("an element"); }

const ScriptFunction& ScriptValue::function() const { return expect<ScriptFunction>("a function"); }

const ScriptTable& ScriptValue::table() const { return *expect<TablePtr>("a table"); }

Value ScriptValue::toValue() const {
  if (isNil()) return {};
  if (const bool* value = std::get_if<bool>(&variant_)) return *value;
  if (const double* value = std::get_if<double>(&variant_)) {
    // `integer` cannot throw here, as fitsInteger has already passed. Other numbers stay doubles,
    // including those that are not finite, which `number` would refuse.
    return fitsInteger(*value) ? Value(integer()) : Value(*value);
  }
  if (const TablePtr* table = std::get_if<TablePtr>(&variant_)) return storable(**table);
  return expect<std::string>("a value that can be stored");
}

const ScriptValue& ScriptValue::operator[](const std::string& name) const {
  static const ScriptValue kNil;
  const auto found = table().named.find(name);
  return found == table().named.end() ? kNil : found->second;
}

const ScriptValue& ScriptValue::operator[](int index) const {
  const auto& items = table().items;
  const bool listed = index >= 1 && index <= std::ssize(items);
  // Items are stored from 0, so index 1 reads items[0]. With three items, index 5 looks for the
  // named entry "5", as number keys outside the list are kept as digits.
  return listed ? items[index - 1] : (*this)[std::to_string(index)];
}

}  // namespace fm
