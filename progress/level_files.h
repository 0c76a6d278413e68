#pragma once

#include <vector>

#include "core/main_record.h"

namespace fm {

// The chapters' own records, ten to a file.
class LevelFiles {
 public:
  LevelFiles(Storage& storage, Journal& journal, const MainRecord& main)
      : storage_(storage), journal_(journal), main_(main) {}

  // Reads the six files and creates those that are missing. Once, at start.
  void load();

  // The chapter's record. It is the one in its file's map, so play changes it in place there.
  RecordPtr Game(int chapter);
  // Takes the current chapter's record from its file, or starts an empty one.
  void CreateStoreFun();
  // Files `record` under the current chapter and rewrites its file. Does nothing for null.
  void storeData1(const RecordPtr& record) { file(main_.ssst(), record); }
  void file(int chapter, const RecordPtr& record);
  // Gives the chapter a new empty record without filing it.
  RecordPtr startAnew(int chapter) { return games_[chapter] = makeRecord(); }

 private:
  struct ChapterSaveFile {
    RecordFile file;
    RecordPtr records;  // by gameKey
  };

  // Null for a number above the last chapter.
  ChapterSaveFile* fileOf(int chapter);

  Storage& storage_;
  Journal& journal_;
  const MainRecord& main_;
  std::vector<ChapterSaveFile> files_;
  std::map<int, RecordPtr> games_;
};

}  // namespace fm
