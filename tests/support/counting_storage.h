/*
 * Wraps another storage and passes every call on to it, keeping a tally of writes by file name and
 * in total.
 */
#pragma once

#include <map>
#include <string>

#include "platform/storage/storage.h"

namespace fm {

// Another storage, through which it counts the writes of each file and their bytes.
class CountingStorage : public Storage {
 public:
  explicit CountingStorage(Storage& inner) : inner_(inner) {}

  struct Count {
    int writes = 0;
    std::size_t bytes = 0;
  };
  // The tally is by the name written to; renaming or removing a file leaves its counts where they
  // are.
  std::map<std::string, Count, std::less<>> written;
  std::size_t bytesWritten = 0;  // to all files

  bool exists(std::string_view name) const override { return inner_.exists(name); }
  std::optional<std::string> read(std::string_view name) const override {
    return inner_.read(name);
  }
  std::unique_ptr<HeldFile> hold(std::string_view name, std::size_t room) const override {
    return inner_.hold(name, room);
  }
  bool write(std::string_view name, std::string_view bytes) override {
    // Counting comes before the write, so an attempt that fails is counted too.
    Count& count = written[std::string(name)];
    ++count.writes;
    count.bytes += bytes.size();
    bytesWritten += bytes.size();
    return inner_.write(name, bytes);
  }
  bool remove(std::string_view name) override { return inner_.remove(name); }
  bool rename(std::string_view from, std::string_view to) override {
    return inner_.rename(from, to);
  }
  std::string location() const override { return inner_.location(); }

 private:
  // Held by reference, so the wrapped storage must outlive this one.
  Storage& inner_;
};

}  // namespace fm
