#pragma once

#include <memory>
#include <string>

namespace fm {

// Keeps a storage folder to one process, for as long as the object lives: two copies of the game
// on one folder would each write back what it read at its start over what the other saved. It is
// an flock on a file in the folder, which the system drops with the process however that ends, so
// that no crash leaves the folder held.
class FolderLock {
 public:
  // Null when another process holds `folder`. A folder that takes no writes, where the file cannot
  // be made, is taken without a lock, as nothing could be written over there either.
  static std::unique_ptr<FolderLock> take(const std::string& folder);
  explicit FolderLock(int file) : file_(file) {}
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  static constexpr char kName[] = ".Frostmere.lock";

 private:
  int file_;
};

}  // namespace fm
