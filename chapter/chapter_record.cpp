#include "chapter/chapter_record.h"

namespace fm {
namespace {

// As the script boundary counts a value: a few bytes for each, and the letters of a text.
constexpr std::size_t kValueCost = 16;

std::size_t unfolded(const Value& value) {
  std::size_t size = kValueCost;
  if (const auto* text = std::get_if<std::string>(&value.variant())) size += text->size();
  if (const ArrayPtr array = value.array()) {
    for (const Value& item : array->items) size += unfolded(item);
    for (const auto& [name, item] : array->named) size += name.size() + unfolded(item);
  }
  if (const RecordPtr record = value.record()) {
    for (const auto& [name, item] : record->entries) size += name.size() + unfolded(item);
  }
  return size;
}

}  // namespace

void ChapterRecord::clean() {
  bind(makeRecord());
  host_.storeData1(data_);
}

void ChapterRecord::set(std::string_view key, Value value) {
  if (!data_) return;
  const std::size_t size = key.size() + unfolded(value);
  const auto known = sizes_.find(key);
  size_ += size - (known == sizes_.end() ? 0 : known->second);
  sizes_.insert_or_assign(known, std::string(key), size);
  data_->set(key, std::move(value));
}

bool ChapterRecord::setWithin(std::string_view key, Value value) {
  const auto known = sizes_.find(key);
  const std::size_t others = size_ - (known == sizes_.end() ? 0 : known->second);
  if (data_ && others + key.size() + unfolded(value) > kLargestChapterRecord) return false;
  set(key, std::move(value));
  return true;
}

void ChapterRecord::bind(RecordPtr record) {
  data_ = std::move(record);
  sizes_.clear();
  size_ = 0;
  if (!data_) return;
  for (const auto& [key, value] : data_->entries) {
    size_ += sizes_[key] = key.size() + unfolded(value);
  }
}

}  // namespace fm
