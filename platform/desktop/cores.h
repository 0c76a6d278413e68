#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/render/sprites.h"

namespace fm {

// Threads that stay for as long as the pool does, to run a frame's pieces of work side by side.
// Threads started for each frame would cost their start every time, and a loaded machine gives a
// thread that has just begun a later turn than one that wakes from waiting.
class WorkerPool {
 public:
  // `threads` besides the caller of `run`, which works as well.
  explicit WorkerPool(std::size_t threads);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Calls `job` once with each number below `count`, on the pool's threads and the caller's, and
  // returns once all are done. Rethrows the first exception that a job threw.
  void run(std::size_t count, const std::function<void(std::size_t)>& job);
  std::size_t threads() const { return threads_.size(); }

 private:
  struct Batch;

  void serve();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable done_;
  Batch* batch_ = nullptr;  // the one that `run` shares out now, if any
  unsigned batches_ = 0;    // how many have been shared out
  bool ending_ = false;
  std::vector<std::jthread> threads_;
};

// The workers for a painter, with a pool of their own that they keep for as long as any copy of
// them lives: all cores where this process may use more than one, and none where it has one, since
// work cut into pieces that one core then runs in turn only costs more.
Sprites::Workers paintingWorkers();

}  // namespace fm
