/*
 * Queues writes for one worker thread to carry to the durable storage, while readers look in that
 * queue before they ask the storage. A file moves from waiting_ to writing_ to a result in ended_,
 * each move made under mutex_, which is let go while the disk works. changed_ wakes both the
 * worker and whoever waits in finishWrites. Results stay in ended_ until settle tells of them.
 */
#include "platform/desktop/writes_behind.h"

#include <algorithm>

namespace fm {

// The pointer leads into waiting_ or writing_, so it may be used only until the caller lets go of
// mutex_.
const std::string* WritesBehind::pending(std::string_view name) const {
  // The one that waits is newer than the one being written.
  const auto waiting = std::ranges::find(waiting_, name, &File::name);
  if (waiting != waiting_.end()) return &waiting->bytes;
  return writing_ && writing_->name == name ? &writing_->bytes : nullptr;
}

bool WritesBehind::exists(std::string_view name) const {
  {
    const std::scoped_lock lock(mutex_);
    if (pending(name)) return true;
  }
  // The lock has ended here, so a slow disk holds up neither writeSoon nor the worker.
  return durable_.exists(name);
}

std::optional<std::string> WritesBehind::read(std::string_view name) const {
  {
    const std::scoped_lock lock(mutex_);
    if (const std::string* bytes = pending(name)) return *bytes;
  }
  return durable_.read(name);
}

std::unique_ptr<HeldFile> WritesBehind::hold(std::string_view name, std::size_t room) const {
  {
    const std::scoped_lock lock(mutex_);
    if (const std::string* bytes = pending(name)) return std::make_unique<HeldCopy>(*bytes, room);
  }
  return durable_.hold(name, room);
}

bool WritesBehind::write(std::string_view name, std::string_view bytes) {
  // Without this wait, a queued write of the same name could land later and put older bytes back.
  finishWrites();
  return durable_.write(name, bytes);
}

bool WritesBehind::remove(std::string_view name) {
  // A write still queued would otherwise bring the file back after its removal.
  finishWrites();
  return durable_.remove(name);
}

bool WritesBehind::rename(std::string_view from, std::string_view to) {
  finishWrites();
  return durable_.rename(from, to);
}

void WritesBehind::writeSoon(std::string_view name, std::string_view bytes) {
  const std::scoped_lock lock(mutex_);
  const auto waiting = std::ranges::find(waiting_, name, &File::name);
  if (waiting != waiting_.end()) {
    // The file keeps its place: with A and B waiting, a new A still goes before B. One already in
    // writing_ is not found here and is queued anew.
    waiting->bytes = bytes;
  } else {
    waiting_.push_back({std::string(name), std::string(bytes)});
  }
  changed_.notify_all();
}

void WritesBehind::settle() {
  std::vector<std::pair<std::string, bool>> ended;
  {
    const std::scoped_lock lock(mutex_);
    ended.swap(ended_);
  }
  // Emitted without the lock, since a listener that calls writeSoon or busy locks mutex_ itself.
  for (const auto& [name, written] : ended) writeEnded.emit(name, written);
}

bool WritesBehind::busy() const {
  const std::scoped_lock lock(mutex_);
  return !waiting_.empty() || writing_ || !ended_.empty();
}

void WritesBehind::finishWrites() const {
  std::unique_lock lock(mutex_);
  // Results in ended_ do not count, so busy may still be true afterwards.
  changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void WritesBehind::work(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  // Once stopped, it goes on until nothing waits.
  while (changed_.wait(lock, stop, [this] { return !waiting_.empty(); })) {
    // Taken over under the same lock as the pop, so pending finds the bytes until the durable
    // write has returned.
    writing_ = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    const bool written = durable_.write(writing_->name, writing_->bytes);
    lock.lock();
    ended_.emplace_back(std::move(writing_->name), written);
    writing_.reset();
    changed_.notify_all();
  }
}

}  // namespace fm
