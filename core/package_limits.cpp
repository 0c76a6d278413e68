/*
 * Measures values with unfoldedSize and trims those over a limit. cutTo returns a value that fits
 * as it is; otherwise it builds a new array or record from the front, measuring each child before
 * adding it.
 */
#include "core/package_limits.h"

namespace fm {
namespace {

constexpr std::size_t kValueCost = 16;

// Counts `more` into `size` when the whole then keeps within `limit`.
bool takes(std::size_t& size, std::size_t limit, std::size_t more) {
  if (size + more > limit) return false;
  size += more;
  return true;
}

}  // namespace

std::size_t unfoldedSize(const Value& value) {
  std::size_t size = kValueCost;
  if (const auto* text = std::get_if<std::string>(&value.variant())) size += text->size();
  if (const ArrayPtr array = value.array()) {
    for (const Value& item : array->items) size += unfoldedSize(item);
    for (const auto& [name, item] : array->named) size += name.size() + unfoldedSize(item);
  }
  if (const RecordPtr record = value.record()) {
    for (const auto& [name, item] : record->entries) size += name.size() + unfoldedSize(item);
  }
  return size;
}

std::optional<std::size_t> packageLimit(const Value& kind) {
  if (std::holds_alternative<std::string>(kind.variant())) return kLongestPackageText;
  if (kind.array() || kind.record()) return kLargestPackageList;
  return std::nullopt;
}

Value cutTo(const Value& value, std::size_t limit) {
  if (unfoldedSize(value) <= limit) return value;
  // The new container pays its own 16 first. With a limit of 40, an array of three numbers
  // measures 16 + 3 * 16 = 64; the first item brings the count to 32, the second would make it 48,
  // so one is kept.
  std::size_t size = kValueCost;
  if (const ArrayPtr array = value.array()) {
    const ArrayPtr kept = makeArray();
    for (const Value& item : array->items) {
      // Ends the whole cut, so no named entry is kept once an item has been dropped.
      if (!takes(size, limit, unfoldedSize(item))) return kept;
      kept->push(item);
    }
    for (const auto& [name, item] : array->named) {
      if (!takes(size, limit, name.size() + unfoldedSize(item))) break;
      kept->named[name] = item;
    }
    return kept;
  }
  if (const RecordPtr record = value.record()) {
    const RecordPtr kept = makeRecord();
    for (const auto& [name, item] : record->entries) {
      if (!takes(size, limit, name.size() + unfoldedSize(item))) break;
      kept->set(name, item);
    }
    return kept;
  }
  return std::string();
}

}  // namespace fm
