#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/storage/memory_storage.h"

namespace fm {

// Files in memory whose `writeSoon` writes are made, and told of, only when settled: as a storage
// that writes on a thread of its own may tell of them, frames later.
class LaterStorage : public MemoryStorage {
 public:
  void writeSoon(std::string_view name, std::string_view bytes) override {
    waiting_.emplace_back(name, bytes);
  }
  void settle() override {
    for (const auto& [name, bytes] : std::exchange(waiting_, {})) {
      writeEnded.emit(name, write(name, bytes));
    }
  }

 private:
  std::vector<std::pair<std::string, std::string>> waiting_;
};

}  // namespace fm
