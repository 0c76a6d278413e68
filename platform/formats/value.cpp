/*
 * Holds the rules by which values convert and compare. Most conversions rest on toNumber, which
 * toInt wraps and toText formats, while toBool asks it only about what is neither a text, an array
 * nor a record. Comparison goes down through arrays and records by content, so its cost grows with
 * all they hold.
 */
#include "platform/formats/value.h"

#include <algorithm>
#include <cmath>

#include "platform/formats/numbers.h"

namespace fm {
namespace {

bool isNumber(const Value::Variant& variant) {
  return std::holds_alternative<std::int32_t>(variant) || std::holds_alternative<double>(variant);
}

}  // namespace

Value::Value(ArrayPtr value) {
  // A null pointer leaves the variant null, so a value built here that holds the array kind has an
  // array to point to.
  if (value) variant_ = std::move(value);
}

Value::Value(RecordPtr value) {
  if (value) variant_ = std::move(value);
}

bool Value::toBool() const {
  // A text is true unless empty, so "0" is true, though its number is 0.
  if (const auto* text = std::get_if<std::string>(&variant_)) return !text->empty();
  if (array() || record()) return true;
  const double number = toNumber();
  return number != 0 && !std::isnan(number);
}

std::int32_t Value::toInt() const { return wrapToInt(toNumber()); }

double Value::toNumber() const {
  if (const auto* flag = std::get_if<bool>(&variant_)) return *flag ? 1 : 0;
  if (const auto* integer = std::get_if<std::int32_t>(&variant_)) return *integer;
  if (const auto* number = std::get_if<double>(&variant_)) return *number;
  if (const auto* text = std::get_if<std::string>(&variant_)) return parseNumber(*text);
  // Null and undefined count as 0, an array or record as NaN.
  return isNull() ? 0 : std::nan("");
}

std::string Value::toText() const {
  if (const auto* text = std::get_if<std::string>(&variant_)) return *text;
  if (const auto* flag = std::get_if<bool>(&variant_)) return *flag ? "true" : "false";
  // Null, undefined, arrays and records all give an empty text.
  return isNumber(variant_) ? formatNumber(toNumber()) : "";
}

ArrayPtr Value::array() const {
  const auto* array = std::get_if<ArrayPtr>(&variant_);
  return array ? *array : nullptr;
}

RecordPtr Value::record() const {
  const auto* record = std::get_if<RecordPtr>(&variant_);
  return record ? *record : nullptr;
}

bool Value::operator==(const Value& other) const {
  // Comes before the test of kinds, which would tell 1 from 1.0. NaN equals nothing, itself
  // included, so `contains` never finds it.
  if (isNumber(variant_) && isNumber(other.variant_)) return toNumber() == other.toNumber();
  // Null and undefined differ here. Past this line both sides are of one kind, so the pointers
  // taken from `other` below are there whenever this side's are.
  if (variant_.index() != other.variant_.index()) return false;
  if (const ArrayPtr mine = array()) {
    return mine->items == other.array()->items && mine->named == other.array()->named;
  }
  if (const RecordPtr mine = record()) return mine->entries == other.record()->entries;
  // Nulls, undefined, flags and texts are left, and within one kind equal text means equal value.
  return toText() == other.toText();
}

Value Array::get(int index) const {
  return index >= 0 && index < std::ssize(items) ? items[index] : Value();
}

void Array::set(int index, Value value) {
  if (index < 0) return;
  // Setting index 5 of an array of 2 makes it 6 long, with nulls at 2 to 4.
  if (index >= std::ssize(items)) items.resize(static_cast<std::size_t>(index) + 1);
  items[index] = std::move(value);
}

bool Array::contains(const Value& value) const {
  // Looks through the items only, not the named entries, and compares by content: another array
  // with equal items counts as found.
  return std::ranges::find(items, value) != items.end();
}

bool Array::pushOnce(Value value) {
  if (contains(value)) return false;
  push(std::move(value));
  return true;
}

Value Record::get(std::string_view key) const {
  // The map's std::less<> lets it search by the view without building a string.
  const auto found = entries.find(key);
  return found == entries.end() ? Value() : found->second;
}

void Record::set(std::string_view key, Value value) {
  entries.insert_or_assign(std::string(key), std::move(value));
}

void Record::erase(std::string_view key) { entries.erase(std::string(key)); }

ArrayPtr makeArray(std::vector<Value> items) {
  // Each call makes an array of its own, with no named entries; sharing begins when the pointer is
  // copied.
  return std::make_shared<Array>(Array{std::move(items)});
}

RecordPtr makeRecord(ValueMap entries) {
  return std::make_shared<Record>(Record{std::move(entries)});
}

}  // namespace fm
