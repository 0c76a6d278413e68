#pragma once

#include <sys/types.h>

#include "platform/storage/storage.h"

namespace fm {

// The system calls of a write, so that a test can make any one of them fail.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  virtual int open(const std::string& path, int flags);
  virtual ssize_t write(int file, std::string_view bytes);
  virtual int fsync(int file);
  virtual int close(int file);
  virtual int rename(const std::string& from, const std::string& to);
};

// A folder of this machine. The first write makes it, 0700, if it is missing.
class FileStorage : public Storage {
 public:
  explicit FileStorage(std::string folder) : folder_(std::move(folder)) {}
  FileStorage(std::string folder, FileCalls& calls) : folder_(std::move(folder)), calls_(&calls) {}
  FileStorage(const FileStorage&) = delete;
  FileStorage& operator=(const FileStorage&) = delete;

  bool exists(std::string_view name) const override;
  std::optional<std::string> read(std::string_view name) const override;
  std::unique_ptr<HeldFile> hold(std::string_view name, std::size_t room) const override;
  bool write(std::string_view name, std::string_view bytes) override;
  bool remove(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to) override;
  std::string location() const override { return folder_; }

 private:
  // Empty, which no call accepts, when `name` is not a plain file name.
  std::string pathOf(std::string_view name) const;
  static void clearAway(const std::string& temporary);
  bool writeDurably(const std::string& path, std::string_view bytes);
  void syncFolder();

  std::string folder_;
  FileCalls systemCalls_;
  FileCalls* calls_ = &systemCalls_;
};

}  // namespace fm
