#include "chapter/chapter_record.h"

namespace fm {

void ChapterRecord::clean() {
  data_ = makeRecord();
  host_.storeData1(data_);
}

void ChapterRecord::set(std::string_view key, Value value) {
  if (data_) data_->set(key, std::move(value));
}

}  // namespace fm
