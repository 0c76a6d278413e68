#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/storage/storage.h"

namespace fm {

// Another storage, whose `writeSoon` writes are made on a thread of their own, one at a time and in
// the order asked: a durable write waits for the disk, tens of milliseconds when something else
// writes to it too, and a frame must not. A write asked again before it began takes the place of
// the one that waits, and is told once. Reads see what waits to be written; every other change
// waits for the writes before it, so that they happen in the order asked.
class WritesBehind : public Storage {
 public:
  explicit WritesBehind(Storage& durable) : durable_(durable) {}
  // Finishes every write that waits, without telling of it.
  ~WritesBehind() override = default;
  WritesBehind(const WritesBehind&) = delete;
  WritesBehind& operator=(const WritesBehind&) = delete;

  bool exists(std::string_view name) const override;
  std::optional<std::string> read(std::string_view name) const override;
  std::unique_ptr<HeldFile> hold(std::string_view name, std::size_t room) const override;
  bool write(std::string_view name, std::string_view bytes) override;
  bool remove(std::string_view name) override;
  bool rename(std::string_view from, std::string_view to) override;
  std::string location() const override { return durable_.location(); }
  void writeSoon(std::string_view name, std::string_view bytes) override;
  void settle() override;

  // While a write waits, is made, or is yet to be told of.
  bool busy() const;

 private:
  struct File {
    std::string name;
    std::string bytes;
  };

  // What the file will hold once the writes asked so far are made, if any of them is of it. Called
  // with `mutex_` held.
  const std::string* pending(std::string_view name) const;
  void finishWrites() const;
  void work(const std::stop_token& stop);

  Storage& durable_;
  mutable std::mutex mutex_;
  mutable std::condition_variable_any changed_;
  std::deque<File> waiting_;
  std::optional<File> writing_;  // only the worker changes it, and only with `mutex_` held
  std::vector<std::pair<std::string, bool>> ended_;
  // Last, so that it ends first: it finishes what waits.
  std::jthread worker_{[this](const std::stop_token& stop) { work(stop); }};
};

}  // namespace fm
