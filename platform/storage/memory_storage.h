#pragma once

#include <map>

#include "platform/storage/storage.h"

namespace fm {

// Files that last as long as the object: for tests, and for runs that are to leave no trace.
class MemoryStorage : public Storage {
 public:
  std::map<std::string, std::string, std::less<>> files;
  bool readOnly = false;

  bool exists(std::string_view name) const override { return files.contains(name); }
  std::optional<std::string> read(std::string_view name) const override {
    const auto found = files.find(name);
    return found == files.end() ? std::nullopt : std::optional(found->second);
  }
  bool write(std::string_view name, std::string_view bytes) override {
    if (!readOnly) files[std::string(name)] = bytes;
    return !readOnly;
  }
  bool remove(std::string_view name) override {
    if (!readOnly) files.erase(std::string(name));
    return !exists(name);
  }
  bool rename(std::string_view from, std::string_view to) override {
    const auto bytes = read(from);
    return bytes && write(to, *bytes) && remove(from);
  }
  std::string location() const override { return "memory"; }
};

}  // namespace fm
