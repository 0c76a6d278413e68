#include "platform/desktop/cores.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <future>
#include <thread>
#include <vector>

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

Sprites::Workers paintingWorkers() {
  return usableCores() > 1 ? Sprites::Workers(onAllCores) : Sprites::Workers();
}

void onAllCores(std::size_t count, const std::function<void(std::size_t)>& job) {
  // Past eight, a frame has too few pictures and texts to share out.
  constexpr std::size_t kMostThreads = 8;
  const std::size_t threads = std::min({count, kMostThreads, usableCores()});
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t index = 0; (index = next++) < count;) job(index);
  };
  std::vector<std::future<void>> others;
  while (others.size() + 1 < threads) others.push_back(std::async(std::launch::async, work));
  work();
  for (auto& other : others) other.get();
}

}  // namespace fm
