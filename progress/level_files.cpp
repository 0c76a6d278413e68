/*
 * Keeps the chapters' records in memory and in files of ten. load() has to run first, since
 * fileOf() finds nothing while files_ is empty. file() puts a record into both games_ and its
 * file's map, so later changes made in place reach both, and asks the file's pace for a write,
 * which ends up in write(). Failures come back either from write() itself or through writeEnded,
 * and noteWrite() merges them into one signal.
 */
#include "progress/level_files.h"

#include <algorithm>

#include "chapter/chapter_record.h"
#include "core/package_limits.h"

namespace fm {
namespace {

// The file names and fileOf() both rest on this number, so changing it would make load() look for
// other files than those already saved.
constexpr int kChaptersAFile = 10;
// Far above the records of ten chapters, which take some kilobytes each, and above ten records at
// their bound.
constexpr std::size_t kLargestFile = std::size_t{4} << 20;

// Cuts in place each record past the bound of a chapter's record, which the app's own writes may
// have grown there, so that the file fits; says whether it cut any.
bool cutToTheirBound(const Record& records, Journal& journal, const std::string& file) {
  std::string cut;
  for (const auto& [key, record] : records.entries) {
    const RecordPtr held = record.record();
    if (!held || unfoldedSize(held) <= kLargestChapterRecord) continue;
    // Only the entries are replaced. The record object stays the same, so games_, which may point
    // to it too, sees the cut.
    held->entries = cutTo(held, kLargestChapterRecord).record()->entries;
    cut += ' ' + key;
  }
  if (!cut.empty()) journal.error(file + " was too large to write, so these were cut:" + cut);
  return !cut.empty();
}

}  // namespace

LevelFiles::LevelFiles(Storage& storage, Stage& stage, const MainRecord& main)
    : storage_(storage), stage_(stage), main_(main) {
  storage.writeEnded.connect(owner_, [this](const std::string& name, bool written) {
    const auto ended = std::ranges::find(files_, name, &ChapterSaveFile::name);
    if (ended != files_.end()) {
      noteWrite(written);
      if (!written) ended->pace->failed();
    }
    if (!written) return;
    // A write that succeeded, even of a file not kept here, suggests that the storage takes data
    // again, so the other files get another try.
    for (auto each = files_.begin(); each != files_.end(); ++each) {
      if (each != ended) each->pace->retry();
    }
  });
}

LevelFiles::~LevelFiles() { saveNow(); }

void LevelFiles::load() {
  for (int first = 1; first <= kChapterCount; first += kChaptersAFile) {
    const std::string name = "File" + std::to_string(first) + "to" +
                             std::to_string(first + kChaptersAFile - 1) + ".conf";
    RecordFile file(storage_, stage_.journal(), name, kLargestFile);
    const RecordPtr records = file.read();
    // The callback keeps an index, because files_ grows in this loop and may move its elements,
    // which would leave a reference dangling.
    const std::size_t index = files_.size();
    auto pace =
        std::make_unique<WritePace>(stage_, name, [this, index] { return write(files_[index]); });
    files_.push_back({name, std::move(file), records ? records : makeRecord(), std::move(pace)});
    if (!files_.back().file.exists()) files_.back().file.createEmpty();
  }
}

RecordPtr LevelFiles::Game(int chapter) {
  // A record made here for want of a held one joins its file's map only through file().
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
  const std::size_t written = saved.file.write(
      saved.records, [&] { return cutToTheirBound(*saved.records, stage_.journal(), saved.name); });
  // A result of 0 counts as a failure and is noted at once, without waiting for writeEnded.
  if (written == 0) noteWrite(false);
  return written;
}

void LevelFiles::noteWrite(bool written) {
  // The run fail, fail, success, fail emits twice: at the first failure and at the last.
  if (!written && !failing_) unsaved.emit();
  failing_ = !written;
}

LevelFiles::ChapterSaveFile* LevelFiles::fileOf(int chapter) {
  // Chapter 10 gives 9 / 10 = 0, the first file, and chapter 11 gives 1. Numbers below 1 fall to
  // the first file as well.
  const std::size_t index = (std::max(chapter, 1) - 1) / kChaptersAFile;
  return index < files_.size() ? &files_[index] : nullptr;
}

}  // namespace fm
