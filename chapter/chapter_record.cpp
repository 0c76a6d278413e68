/*
 * Keeps a running size beside the bound record, so that a write can be checked against the limit
 * without measuring the whole record again. bind() counts everything once, and set() then adjusts
 * the total key by key.
 */
#include "chapter/chapter_record.h"

#include "core/package_limits.h"

namespace fm {

void ChapterRecord::clean() {
  bind(makeRecord());
  host_.storeData1(data_);
}

void ChapterRecord::set(std::string_view key, Value value) {
  if (!data_) return;
  const std::size_t size = key.size() + unfoldedSize(value);
  const auto known = sizes_.find(key);
  // The difference may wrap below zero, but the unsigned sum still comes out right: a total of 100
  // whose entry shrinks from 30 to 10 becomes 80.
  size_ += size - (known == sizes_.end() ? 0 : known->second);
  sizes_.insert_or_assign(known, std::string(key), size);
  data_->set(key, std::move(value));
}

// The key's old size is left out of the sum, so replacing a value is judged by the result. Exactly
// the limit is accepted. With no record bound it gives true, though nothing is written.
bool ChapterRecord::setWithin(std::string_view key, Value value) {
  const auto known = sizes_.find(key);
  const std::size_t others = size_ - (known == sizes_.end() ? 0 : known->second);
  if (data_ && others + key.size() + unfoldedSize(value) > kLargestChapterRecord) return false;
  set(key, std::move(value));
  return true;
}

void ChapterRecord::bind(RecordPtr record) {
  data_ = std::move(record);
  sizes_.clear();
  size_ = 0;
  if (!data_) return;
  for (const auto& [key, value] : data_->entries) {
    size_ += sizes_[key] = key.size() + unfoldedSize(value);
  }
}

}  // namespace fm
