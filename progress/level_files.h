#pragma once

#include <memory>
#include <vector>

#include "core/main_record.h"

namespace fm {

// The chapters' own records, ten to a file. A file is written as the main record is: the asks for
// it merge into one write, paced by WritePace, and a file too large to write is mended by cutting
// each record past a chapter record's bound back to it.
class LevelFiles {
 public:
  LevelFiles(Storage& storage, Stage& stage, const MainRecord& main);
  // Writes what was asked for and has not been written yet.
  ~LevelFiles();
  LevelFiles(const LevelFiles&) = delete;
  LevelFiles& operator=(const LevelFiles&) = delete;

  // Reads the six files and creates those that are missing. Once, at start.
  void load();

  // The chapter's record. It is the one in its file's map, so play changes it in place there.
  RecordPtr Game(int chapter);
  // Takes the current chapter's record from its file, or starts an empty one.
  void CreateStoreFun();
  // Files `record` under the current chapter and asks for its file to be written. Does nothing for
  // null.
  void storeData1(const RecordPtr& record) { file(main_.ssst(), record); }
  void file(int chapter, const RecordPtr& record);
  // Writes at once every file that waits to be written, for leaving the app.
  void saveNow();
  // Gives the chapter a new empty record without filing it.
  RecordPtr startAnew(int chapter) { return games_[chapter] = makeRecord(); }
  // A write has failed. Emitted once, and again only after a write has succeeded.
  Signal<> unsaved;

 private:
  struct ChapterSaveFile {
    std::string name;
    RecordFile file;
    RecordPtr records;  // by gameKey
    std::unique_ptr<WritePace> pace;
  };

  // Null for a number above the last chapter.
  ChapterSaveFile* fileOf(int chapter);
  std::size_t write(ChapterSaveFile& saved);
  // Tells `unsaved` of a failed write, unless it has since the last one that succeeded.
  void noteWrite(bool written);

  Storage& storage_;
  Stage& stage_;
  const MainRecord& main_;
  std::vector<ChapterSaveFile> files_;
  std::map<int, RecordPtr> games_;
  bool failing_ = false;
  Owner owner_;
};

}  // namespace fm
