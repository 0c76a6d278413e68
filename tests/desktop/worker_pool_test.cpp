#include <gtest/gtest.h>

#include <latch>
#include <set>
#include <stdexcept>

#include "platform/desktop/cores.h"

namespace fm {
namespace {

TEST(WorkerPool, RunsEveryJobOnceOnTheSameThreadsFrameAfterFrame) {
  WorkerPool pool(3);
  std::mutex mutex;
  std::set<std::thread::id> threads;
  // More jobs than threads, as many as threads, fewer, one and none.
  for (const std::size_t count : {40, 4, 2, 1, 0, 40}) {
    std::vector<int> calls(count);
    pool.run(count, [&](std::size_t index) {
      const std::scoped_lock lock(mutex);
      ++calls[index];
      threads.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(std::ranges::count(calls, 1), count) << count << " jobs";
  }
  EXPECT_LE(threads.size(), pool.threads() + 1);
}

TEST(WorkerPool, RunsItsJobsSideBySide) {
  WorkerPool pool(3);
  // Each job waits for all the others, so that the run ends only if all run at once.
  std::latch together(4);
  std::atomic<int> done = 0;
  pool.run(4, [&](std::size_t) {
    together.arrive_and_wait();
    ++done;
  });
  EXPECT_EQ(done, 4);
}

TEST(WorkerPool, RethrowsAJobsErrorOnceTheOthersAreDoneAndStaysOfUse) {
  WorkerPool pool(2);
  std::atomic<int> done = 0;
  const auto failing = [&](std::size_t index) {
    if (index == 3) throw std::runtime_error("damaged");
    ++done;
  };
  EXPECT_THROW(pool.run(10, failing), std::runtime_error);
  EXPECT_EQ(done, 9);
  pool.run(5, [&](std::size_t) { ++done; });
  EXPECT_EQ(done, 14);
}

}  // namespace
}  // namespace fm
