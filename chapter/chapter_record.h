#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "chapter/host.h"

namespace fm {

// What one chapter's record may hold, counted with every shared part unfolded. Ten records share a
// file, so one chapter may not fill it and keep its neighbours' runs from being saved.
inline constexpr std::size_t kLargestChapterRecord = 256 << 10;

// The state of a run. It changes in memory only; the app files it on pause, on leaving and here,
// when it is cleared. While no record is bound, it reads as empty and ignores writes.
class ChapterRecord {
 public:
  explicit ChapterRecord(ChapterHostInterface& host) : host_(host) {}

  // The record that the next `fcall` opens.
  void hand(RecordPtr record) { bbj_ = record ? std::move(record) : makeRecord(); }
  // Binds the handed record.
  void fcall() { bind(bbj_); }
  // Binds and files a new empty record.
  void clean();
  void unbind() { bind(nullptr); }
  const RecordPtr& data() const { return data_; }

  Value get(std::string_view key) const { return data_ ? data_->get(key) : Value(); }
  int counter(std::string_view key) const { return get(key).toInt(); }
  bool flag(std::string_view key) const { return get(key).toBool(); }
  void set(std::string_view key, Value value);
  // The same, unless the record would then hold more than kLargestChapterRecord; gives whether it
  // did. What a script writes goes through here.
  bool setWithin(std::string_view key, Value value);

  // The marker of a run in progress.
  bool saved() const { return flag("saved"); }
  void markSaved() { set("saved", "saved"); }
  void unmarkHanded() { bbj_->erase("saved"); }

 private:
  void bind(RecordPtr record);

  ChapterHostInterface& host_;
  RecordPtr bbj_ = makeRecord();
  RecordPtr data_;
  // What each key of the bound record holds, unfolded, and all of it.
  std::map<std::string, std::size_t, std::less<>> sizes_;
  std::size_t size_ = 0;
};

// A counter's next value. It wraps, so no stored value can overflow it.
inline int counterPlus(int value, int step) { return Value(1.0 * value + step).toInt(); }

}  // namespace fm
