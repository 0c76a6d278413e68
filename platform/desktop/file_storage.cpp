#include "platform/desktop/file_storage.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/desktop/folders.h"

namespace fm {
namespace {

constexpr std::uintmax_t kLargestFile = 256 << 20;

// A file mapped privately after a page of its own that holds the room, so that the two are one run
// of bytes without a copy.
class MappedFile : public HeldFile {
 public:
  MappedFile(int file, std::size_t size, std::size_t room)
      : page_(static_cast<std::size_t>(sysconf(_SC_PAGESIZE))), size_(size), room_(room) {
    if (room > page_) return;
    void* base =
        mmap(nullptr, page_ + size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) return;
    base_ = static_cast<char*>(base);
    if (size > 0 &&
        mmap(base_ + page_, size, PROT_READ, MAP_PRIVATE | MAP_FIXED, file, 0) == MAP_FAILED) {
      munmap(base_, page_ + size);
      base_ = nullptr;
    }
  }
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() override {
    if (base_) munmap(base_, page_ + size_);
  }

  bool isMapped() const { return base_ != nullptr; }
  char* room() override { return base_ + page_ - room_; }
  std::string_view bytes() const override { return {base_ + page_ - room_, room_ + size_}; }
  // The pages stay in the system's cache of files, so reading them again is cheap.
  void letGo() override {
    if (size_ > 0) madvise(base_ + page_, size_, MADV_DONTNEED);
  }

 private:
  std::size_t page_;
  std::size_t size_;
  std::size_t room_;
  char* base_ = nullptr;
};

}  // namespace

int FileCalls::open(const std::string& path, int flags) {
  return ::open(path.c_str(), flags | O_CLOEXEC, 0600);
}

ssize_t FileCalls::write(int file, std::string_view bytes) {
  return ::write(file, bytes.data(), bytes.size());
}

int FileCalls::fsync(int file) { return ::fsync(file); }

int FileCalls::close(int file) { return ::close(file); }

int FileCalls::rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str());
}

std::string FileStorage::pathOf(std::string_view name) const {
  const bool plain = !name.empty() && !name.starts_with('.') &&
                     name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
  return plain ? folder_ + '/' + std::string(name) : "";
}

bool FileStorage::exists(std::string_view name) const {
  return ::access(pathOf(name).c_str(), F_OK) == 0;
}

std::unique_ptr<HeldFile> FileStorage::hold(std::string_view name, std::size_t room) const {
  const int file = ::open(pathOf(name).c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0) return nullptr;
  struct stat status {};
  std::unique_ptr<MappedFile> mapped;
  if (fstat(file, &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<std::uintmax_t>(status.st_size) <= kLargestFile) {
    mapped = std::make_unique<MappedFile>(file, static_cast<std::size_t>(status.st_size), room);
  }
  ::close(file);
  if (mapped && mapped->isMapped()) return mapped;
  return Storage::hold(name, room);
}

std::optional<std::string> FileStorage::read(std::string_view name) const {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(pathOf(name), error);
  if (error || size > kLargestFile) return std::nullopt;
  std::string bytes(size, '\0');
  std::ifstream file(pathOf(name), std::ios::binary);
  if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

bool FileStorage::write(std::string_view name, std::string_view bytes) {
  const std::string path = pathOf(name);
  if (path.empty()) return false;
  makeFolder(folder_);  // a folder that cannot be made fails the write below
  // One name for each file, so that crashes leave no heap of temporary files. Whatever is there was
  // left by an earlier run, or put there by someone else: it goes, and the file is made anew.
  const std::string temporary = folder_ + "/." + std::string(name) + ".new";
  clearAway(temporary);
  if (!writeDurably(temporary, bytes) || calls_->rename(temporary, path) != 0) {
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder();
  return true;
}

// A link is removed, not followed; a folder goes with all it holds, as only the app uses its name.
void FileStorage::clearAway(const std::string& temporary) {
  if (::unlink(temporary.c_str()) == 0 || errno == ENOENT) return;
  std::error_code ignored;  // what cannot be removed fails the write that follows
  std::filesystem::remove_all(temporary, ignored);
}

// The file is made here and now, so that nothing that stood at its name is written through.
bool FileStorage::writeDurably(const std::string& path, std::string_view bytes) {
  const int file = calls_->open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
  if (file < 0) return false;
  while (!bytes.empty()) {
    const ssize_t written = calls_->write(file, bytes);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  const bool durable = bytes.empty() && calls_->fsync(file) == 0;
  return calls_->close(file) == 0 && durable;
}

// Makes a rename outlast a power cut. Should this fail, the file is still the old or the new one.
void FileStorage::syncFolder() {
  const int folder = calls_->open(folder_, O_RDONLY | O_DIRECTORY);
  if (folder < 0) return;
  calls_->fsync(folder);
  calls_->close(folder);
}

bool FileStorage::remove(std::string_view name) {
  ::unlink(pathOf(name).c_str());
  return !exists(name);
}

bool FileStorage::rename(std::string_view from, std::string_view to) {
  if (calls_->rename(pathOf(from), pathOf(to)) != 0) return false;
  syncFolder();
  return true;
}

}  // namespace fm
