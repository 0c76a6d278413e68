#include "platform/base/journal_printer.h"

#include "platform/base/utf8.h"

namespace fm {
namespace {

constexpr double kMinute = 60'000;
constexpr std::string_view kCut = "...";

std::string escaped(unsigned char byte) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  return {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 0xf]};
}

// How many bytes a character of UTF-8 that starts with `lead` takes; 0 for a byte that starts none.
std::size_t lengthAfter(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xc2) return 0;
  if (lead < 0xe0) return 2;
  if (lead < 0xf0) return 3;
  return lead < 0xf5 ? 4 : 0;
}

// The length of the character of UTF-8 at the start of `text`, 0 when none starts there.
std::size_t characterLength(std::string_view text) {
  const std::size_t length = lengthAfter(static_cast<unsigned char>(text[0]));
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t at = 1; at < length; ++at) {
    if (startsCharacter(text[at])) return 0;
  }
  return length;
}

bool control(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  // The C1 controls, U+0080 to U+009F, which some terminals obey as they do ESC [.
  const bool c1 = first == 0xc2 && static_cast<unsigned char>(character[1]) < 0xa0;
  return first < 0x20 || first == 0x7f || c1;
}

// The bytes of `text` before `size`, cut between characters.
std::string_view leading(std::string_view text, std::size_t size) {
  if (text.size() <= size) return text;
  while (size > 0 && !startsCharacter(text[size])) --size;
  return text.substr(0, size);
}

// What a line shows of `error`: at most `kLongestLine` bytes, marked where they were cut.
std::string lineOf(std::string_view error) {
  constexpr std::size_t kShown = JournalPrinter::kLongestLine - kCut.size();
  // Only as much as the line may show is escaped.
  const std::string_view shown = leading(error, JournalPrinter::kLongestLine);
  std::string line = escapedControls(shown);
  if (shown.size() == error.size() && line.size() <= JournalPrinter::kLongestLine) return line;
  return std::string(leading(line, kShown)).append(kCut);
}

}  // namespace

std::string escapedControls(std::string_view text) {
  std::string shown;
  while (!text.empty()) {
    const std::size_t length = characterLength(text);
    const std::string_view character = text.substr(0, std::max<std::size_t>(length, 1));
    if (length == 0 || control(character)) {
      for (const char byte : character) shown += escaped(static_cast<unsigned char>(byte));
    } else {
      shown += character;
    }
    text.remove_prefix(character.size());
  }
  return shown;
}

JournalPrinter::JournalPrinter(Journal& journal, std::function<double()> now,
                               std::function<void(std::string_view)> print)
    : now_(std::move(now)), print_(std::move(print)) {
  journal.noted.connect(owner_, [this](const JournalEntry& entry) {
    if (entry.kind == JournalEntry::Kind::Error) error(entry.name);
  });
}

JournalPrinter::~JournalPrinter() {
  if (const std::string told = untold(); !told.empty()) print_(told);
}

void JournalPrinter::error(const std::string& what) {
  if (!firstTime(what)) {
    ++repeats_;
    return;
  }
  const std::string line = lineOf(what);
  if (!roomFor(line.size() + 1)) {
    ++leftOut_;
    return;
  }
  // What was left out is told as soon as there is room again, the repeats once a minute at most.
  if (leftOut_ > 0 || (repeats_ > 0 && now_() >= toldAt_ + kMinute)) {
    printLine(untold());
    leftOut_ = 0;
    repeats_ = 0;
    toldAt_ = now_();
  }
  printLine(line);
}

bool JournalPrinter::firstTime(const std::string& what) {
  if (seen_.size() >= kMostTold) seen_.clear();
  return seen_.insert(std::hash<std::string>{}(what)).second;
}

bool JournalPrinter::roomFor(std::size_t bytes) {
  const double now = now_();
  while (!lastMinute_.empty() && lastMinute_.front().at <= now - kMinute) {
    bytesInLastMinute_ -= lastMinute_.front().bytes;
    lastMinute_.pop_front();
  }
  return bytesInLastMinute_ + bytes + kLongestLine + 1 <= kBytesAMinute;
}

void JournalPrinter::printLine(const std::string& line) {
  lastMinute_.push_back({now_(), line.size() + 1});
  bytesInLastMinute_ += line.size() + 1;
  print_(line);
}

std::string JournalPrinter::untold() const {
  if (leftOut_ == 0 && repeats_ == 0) return {};
  return "(" + std::to_string(leftOut_) + " more errors not shown, " + std::to_string(repeats_) +
         " repeats of errors shown before)";
}

}  // namespace fm
