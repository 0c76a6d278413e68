#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/signal.h"

namespace fm {

// A file's bytes behind a room of the holder's own, in one place for as long as they are held.
class HeldFile {
 public:
  virtual ~HeldFile() = default;
  // The room, which the holder may fill, then the file.
  virtual char* room() = 0;
  virtual std::string_view bytes() const = 0;
  // Lets the system take back the memory of what has been read so far: it is read anew when used.
  virtual void letGo() {}
};

// A copy in memory.
class HeldCopy : public HeldFile {
 public:
  HeldCopy(std::string file, std::size_t room) : bytes_(std::move(file)) {
    bytes_.insert(0, room, '\0');
  }
  char* room() override { return bytes_.data(); }
  std::string_view bytes() const override { return bytes_; }

 private:
  std::string bytes_;
};

// One flat folder of whole files. Nothing here throws, and a name that is not a plain file name is
// refused.
class Storage {
 public:
  virtual ~Storage() = default;

  virtual bool exists(std::string_view name) const = 0;
  // Nothing when the file is missing or cannot be read.
  virtual std::optional<std::string> read(std::string_view name) const = 0;
  // Null as for `read`. A storage of files may map the file instead of copying it: it is then read
  // only where it is used, and it never changes, as a file is only ever written anew.
  virtual std::unique_ptr<HeldFile> hold(std::string_view name, std::size_t room) const {
    auto file = read(name);
    return file ? std::make_unique<HeldCopy>(std::move(*file), room) : nullptr;
  }
  // Durable and atomic: whatever happens meanwhile, the file is the old one or the new one.
  virtual bool write(std::string_view name, std::string_view bytes) = 0;
  // As `write`, for a caller that need not wait for it: a storage may make it later, on a thread of
  // its own, while reads see the new bytes. How it went is told through `writeEnded`, at once or
  // from a later `settle`.
  virtual void writeSoon(std::string_view name, std::string_view bytes) {
    writeEnded.emit(std::string(name), write(name, bytes));
  }
  // Tells of the writes of `writeSoon` that have ended since it was last called.
  virtual void settle() {}
  // The file's name, and whether it was written.
  Signal<const std::string&, bool> writeEnded;
  // True when the file is gone afterwards.
  virtual bool remove(std::string_view name) = 0;
  virtual bool rename(std::string_view from, std::string_view to) = 0;
  // Where the folder is on this device.
  virtual std::string location() const = 0;
};

}  // namespace fm
