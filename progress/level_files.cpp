#include "progress/level_files.h"

#include <algorithm>

namespace fm {
namespace {

constexpr int kChaptersAFile = 10;
// Far above the records of ten chapters, which take some kilobytes each.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

}  // namespace

LevelFiles::~LevelFiles() { saveNow(); }

void LevelFiles::load() {
  for (int first = 1; first <= kChapterCount; first += kChaptersAFile) {
    const std::string name = "File" + std::to_string(first) + "to" +
                             std::to_string(first + kChaptersAFile - 1) + ".conf";
    RecordFile file(storage_, stage_.journal(), name, kLargestFile);
    const RecordPtr records = file.read();
    if (!file.exists()) file.createEmpty();
    const std::size_t index = files_.size();
    auto pace =
        std::make_unique<WritePace>(stage_, name, [this, index] { return write(files_[index]); });
    files_.push_back({std::move(file), records ? records : makeRecord(), std::move(pace)});
  }
}

RecordPtr LevelFiles::Game(int chapter) {
  const auto held = games_.find(chapter);
  return held == games_.end() ? startAnew(chapter) : held->second;
}

void LevelFiles::CreateStoreFun() {
  const int chapter = main_.ssst();
  const ChapterSaveFile* saved = fileOf(chapter);
  if (!saved) return;
  const RecordPtr record = saved->records->get(gameKey(chapter)).record();
  games_[chapter] = record ? record : makeRecord();
}

void LevelFiles::file(int chapter, const RecordPtr& record) {
  ChapterSaveFile* saved = fileOf(chapter);
  if (!saved || !record) return;
  saved->pace->ask();
  games_[chapter] = record;
  saved->records->set(gameKey(chapter), record);
}

void LevelFiles::saveNow() {
  for (ChapterSaveFile& each : files_) {
    if (each.pace->asked()) each.pace->writeNow();
  }
}

std::size_t LevelFiles::write(ChapterSaveFile& saved) {
  const std::size_t written = saved.file.write(saved.records);
  if (written == 0 && !failing_) unsaved.emit();
  failing_ = written == 0;
  return written;
}

LevelFiles::ChapterSaveFile* LevelFiles::fileOf(int chapter) {
  const std::size_t index = (std::max(chapter, 1) - 1) / kChaptersAFile;
  return index < files_.size() ? &files_[index] : nullptr;
}

}  // namespace fm
