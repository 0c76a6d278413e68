#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/base/journal.h"

namespace fm {

// `text` with each control character, and each byte that starts no character of UTF-8, written as
// \xNN, so that a terminal shows content's texts and never obeys them.
std::string escapedControls(std::string_view text);

// Prints the journal's errors, one line each, where they may be kept for long, such as a desktop's
// error log or a launcher's file. Whatever content does, what it prints is bounded: an error that
// was printed before is only counted, as content may repeat one in every frame for as long as it
// runs; a line holds at most `kLongestLine` bytes, and the lines of any minute at most
// `kBytesAMinute`. What is left out is told in a line of its own once lines may be printed again,
// and the repeats once a minute at most, and as the printer ends.
class JournalPrinter {
 public:
  static constexpr std::size_t kLongestLine = 300;
  static constexpr std::size_t kBytesAMinute = 64 << 10;

  // `now` is in milliseconds; `print` gets each line without its end.
  JournalPrinter(Journal& journal, std::function<double()> now,
                 std::function<void(std::string_view)> print);
  ~JournalPrinter();
  JournalPrinter(const JournalPrinter&) = delete;
  JournalPrinter& operator=(const JournalPrinter&) = delete;

 private:
  // Errors are told apart by a hash of each, as far as this many; then the count begins anew.
  static constexpr std::size_t kMostTold = 4096;

  struct Printed {
    double at;
    std::size_t bytes;
  };

  void error(const std::string& what);
  bool firstTime(const std::string& what);
  // Whether a line and a line of what was left out fit in the last minute's bytes.
  bool roomFor(std::size_t bytes);
  void printLine(const std::string& line);
  std::string untold() const;

  std::function<double()> now_;
  std::function<void(std::string_view)> print_;
  std::deque<Printed> lastMinute_;
  std::size_t bytesInLastMinute_ = 0;
  std::unordered_set<std::size_t> seen_;
  std::size_t leftOut_ = 0;
  std::size_t repeats_ = 0;
  double toldAt_ = 0;
  Owner owner_;
};

}  // namespace fm
