#include "platform/desktop/cores.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>

namespace fm {
namespace {

// The cores that this process may run on, which may be fewer than the machine has.
std::size_t usableCores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) == 0) {
    return static_cast<std::size_t>(std::max(1, CPU_COUNT(&cores)));
  }
  return std::max(1U, std::thread::hardware_concurrency());
}

}  // namespace

// One call of `run`: its jobs go to whichever thread asks next.
struct WorkerPool::Batch {
  const std::function<void(std::size_t)>& job;
  std::size_t count = 0;
  std::atomic<std::size_t> next = 0;
  std::size_t working = 0;  // of the pool's threads, under the pool's mutex
  std::mutex failure;
  std::exception_ptr error;

  void work() {
    for (std::size_t index = 0; (index = next++) < count;) {
      try {
        job(index);
      } catch (...) {
        const std::scoped_lock lock(failure);
        if (!error) error = std::current_exception();
      }
    }
  }
};

WorkerPool::WorkerPool(std::size_t threads) {
  threads_.reserve(threads);
  while (threads_.size() < threads) threads_.emplace_back([this] { serve(); });
}

WorkerPool::~WorkerPool() {
  {
    const std::scoped_lock lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
}

void WorkerPool::serve() {
  unsigned seen = 0;
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return ending_ || (batch_ && batches_ != seen); });
    if (ending_) return;
    seen = batches_;
    Batch& batch = *batch_;
    ++batch.working;
    lock.unlock();
    batch.work();
    lock.lock();
    if (--batch.working == 0) done_.notify_one();
  }
}

void WorkerPool::run(std::size_t count, const std::function<void(std::size_t)>& job) {
  if (count == 0) return;
  Batch batch{job, count};
  const std::size_t helpers = std::min(count - 1, threads_.size());
  if (helpers > 0) {
    const std::scoped_lock lock(mutex_);
    batch_ = &batch;
    ++batches_;
  }
  // Only as many wake as there are jobs for them.
  for (std::size_t woken = 0; woken < helpers; ++woken) wake_.notify_one();
  batch.work();
  if (helpers > 0) {
    // A thread that wakes from now on finds no batch, so none touches this one once it is over.
    std::unique_lock lock(mutex_);
    batch_ = nullptr;
    done_.wait(lock, [&] { return batch.working == 0; });
  }
  if (batch.error) std::rethrow_exception(batch.error);
}

Sprites::Workers paintingWorkers() {
  const std::size_t cores = usableCores();
  if (cores == 1) return {};
  auto pool = std::make_shared<WorkerPool>(cores - 1);
  return [pool](std::size_t count, const std::function<void(std::size_t)>& job) {
    pool->run(count, job);
  };
}

}  // namespace fm
