#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/value.h"

namespace fm::fuzz {

// Makes values from the fuzzer's bytes the way the app would hold them: texts that recur, arrays
// and objects shared between places, nesting that reaches the limits, and now and then an array
// that holds itself.
class ValueMaker {
 public:
  explicit ValueMaker(std::string_view bytes) : rest_(bytes) {}
  // Empties what it made, so that no array that holds itself outlives it.
  ~ValueMaker();
  ValueMaker(const ValueMaker&) = delete;
  ValueMaker& operator=(const ValueMaker&) = delete;

  Value make() { return make(0); }
  // Whether a walk through `value`, as the writer takes it, comes back to where it has been.
  static bool holdsItself(const Value& value);

 private:
  Value make(int depth);
  Value makeArray(int depth);
  Value makeRecord(int depth);
  std::string text();
  std::uint8_t byte();
  std::uint64_t bits(int bytes);

  std::string_view rest_;
  std::vector<std::string> texts_;
  std::vector<Value> made_;  // arrays and records, finished or still being made
};

}  // namespace fm::fuzz
