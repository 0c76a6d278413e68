#include "platform/desktop/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace fm {

std::unique_ptr<FolderLock> FolderLock::take(const std::string& folder) {
  const std::string path = folder + '/' + kName;
  int file = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  // An flock needs no write access, so one that has the folder read-only still keeps out others.
  if (file < 0) file = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (file < 0) return std::make_unique<FolderLock>(-1);
  int locked = 0;
  do {
    locked = ::flock(file, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    ::close(file);
    return nullptr;
  }
  return std::make_unique<FolderLock>(file);
}

FolderLock::~FolderLock() {
  if (file_ >= 0) ::close(file_);
}

}  // namespace fm
