/*
 * Checks how errors noted in a journal become printed lines: control bytes escaped, long lines
 * cut, and the bytes printed in a minute bounded. The fixture gives the printer a clock that the
 * tests set by hand and a sink that stores each line with its time, so five minutes pass at once
 * and can be measured afterwards.
 */
#include "platform/base/journal_printer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace fm {
namespace {

TEST(JournalPrinter, EscapesWhatATerminalWouldObey) {
  // Whole UTF-8 characters stay as they are; control bytes and broken sequences become \x and two
  // hex digits. One literal is split before "2J" because the compiler would take the 2 as a
  // further digit of \x9b.
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain words, é and 日本", "plain words, é and 日本"},
      {"\x1b]0;retitled\x07", "\\x1b]0;retitled\\x07"},
      {"two\nlines\r", "two\\x0alines\\x0d"},
      {"\x7f and \xc2\x9b"
       "2J",
       "\\x7f and \\xc2\\x9b2J"},                        // DEL, and the C1 form of ESC [
      {"\xff \xc3 \xe6\x97", "\\xff \\xc3 \\xe6\\x97"},  // bytes that start no character
  };
  for (const auto& each : cases) EXPECT_EQ(escapedControls(each.text), each.shown) << each.shown;
}

class Printing : public testing::Test {
 protected:
  std::size_t bytesBetween(double from, double to) const {
    std::size_t bytes = 0;
    // The span includes its start but not its end, and each line counts one byte more for its line
    // break.
    for (const auto& [at, line] : lines) bytes += at >= from && at < to ? line.size() + 1 : 0;
    return bytes;
  }

  Journal journal;
  double now = 0;
  std::vector<std::pair<double, std::string>> lines;
  // Declared last, so that the journal, clock and lines it uses are there before it and outlive
  // it. It is optional so that a test can end it early.
  std::optional<JournalPrinter> printer{
      std::in_place, journal, [this] { return now; },
      [this](std::string_view line) { lines.emplace_back(now, line); }};
};

TEST_F(Printing, CutsALongLineAndEscapesOnlyWhatItShows) {
  journal.error("missing sound " + std::string(16'000, '\x1b'));
  // This text has 301 bytes. It is cut to 297 and three dots, 300 in all, and the é goes whole
  // rather than in half.
  journal.error(std::string(299, 'x') + "é");
  ASSERT_EQ(lines.size(), 2);
  for (const auto& [at, line] : lines) {
    EXPECT_LE(line.size(), JournalPrinter::kLongestLine);
    EXPECT_TRUE(line.ends_with("...")) << line;
  }
  EXPECT_TRUE(lines[0].second.starts_with("missing sound \\x1b\\x1b"));
  EXPECT_EQ(lines[1].second, std::string(297, 'x') + "...");
}

TEST_F(Printing, PrintsAtMostItsBytesInAnyMinuteAndTellsWhatItLeftOut) {
  // Ten errors of 200 bytes every second, for five minutes, each twice.
  for (int error = 0; error < 3000; ++error) {
    // Time is in milliseconds: 100 apart makes ten errors a second. The number in front makes each
    // error new, and the second call makes it a repeat.
    now = error * 100.0;
    journal.error(std::to_string(error) + std::string(200, '.'));
    journal.error(std::to_string(error) + std::string(200, '.'));
  }
  journal.note(JournalEntry::Kind::Sound, "not an error");
  // Tries a minute beginning at every second, since a limit kept only per clock minute could let
  // two bursts meet at its turn.
  for (double from = 0; from < now; from += 1000) {
    EXPECT_LE(bytesBetween(from, from + 60'000), JournalPrinter::kBytesAMinute) << from;
  }
  // Nearly its bytes in every minute, not far fewer.
  EXPECT_GT(bytesBetween(60'000, 120'000), JournalPrinter::kBytesAMinute * 3 / 4);
  // Every error is printed or told of, and every repeat is counted.
  printer.reset();
  std::size_t printed = 0;
  std::size_t leftOut = 0;
  std::size_t repeats = 0;
  for (const auto& [at, line] : lines) {
    std::size_t more = 0;
    std::size_t again = 0;
    // Only the printer's own summary yields both numbers; any other line counts as a printed
    // error. The note of a sound must not appear, or the sum below would be 3001.
    if (std::sscanf(line.c_str(), "(%zu more errors not shown, %zu repeats", &more, &again) == 2) {
      leftOut += more;
      repeats += again;
    } else {
      ++printed;
    }
  }
  EXPECT_EQ(printed + leftOut, 3000);
  EXPECT_GT(leftOut, 0);
  EXPECT_EQ(repeats, 3000);
}

}  // namespace
}  // namespace fm
