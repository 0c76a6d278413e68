#include "core/write_pace.h"

#include <gtest/gtest.h>

namespace fm {
namespace {

class WritePaceTest : public testing::Test {
 protected:
  // Lets `milliseconds` pass, a frame at a time, with `asks` of each frame.
  void play(double milliseconds, int asks, bool byPackage) {
    for (const double end = scheduler.now() + milliseconds; scheduler.now() < end;) {
      for (int ask = 0; ask < asks; ++ask) pace.ask(byPackage);
      scheduler.advanceTo(scheduler.now() + WritePace::kFrame);
    }
  }

  Scheduler scheduler;
  Owner owner;
  std::size_t bytesAWrite = 1000;
  int writes = 0;
  WritePace pace{scheduler, [this] {
                   ++writes;
                   return bytesAWrite;
                 }};
};

TEST_F(WritePaceTest, TheAsksOfAFrameMakeOneWriteOnceTheTaskHasReturned) {
  pace.ask(false);
  pace.ask(true);
  EXPECT_EQ(writes, 0);
  scheduler.advanceTo(scheduler.now());
  EXPECT_EQ(writes, 1);
  // From a storm of delays that all fall due at once.
  for (int ask = 0; ask < 1000; ++ask) {
    scheduler.after(owner, 0, [this] { pace.ask(true); });
  }
  scheduler.advanceTo(scheduler.now());
  EXPECT_EQ(writes, 1) << "a second write in the same frame";
  scheduler.advanceTo(scheduler.now() + WritePace::kFrame);
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(pace.asked());
}

TEST_F(WritePaceTest, PackagesHaveAtMostTheirBytesASecondWrittenAndTheRestWaits) {
  bytesAWrite = std::size_t{300} << 10;
  play(10'000, 50, true);
  // The budget of ten seconds, the one full second that it starts with, and the write that
  // overdraws it.
  EXPECT_LE(writes * bytesAWrite, 11 * WritePace::kPackageBytesASecond + bytesAWrite);
  EXPECT_GE(writes * bytesAWrite, 9 * WritePace::kPackageBytesASecond);
  EXPECT_TRUE(pace.asked()) << "the last asks wait";
  pace.writeNow();
  EXPECT_FALSE(pace.asked());
}

TEST_F(WritePaceTest, TheAppsOwnAskWaitsOnlyForTheFrame) {
  bytesAWrite = std::size_t{4} << 20;
  play(1000, 1, true);
  const int byPackages = writes;
  play(1000, 1, false);
  EXPECT_EQ(byPackages, 1);
  EXPECT_EQ(writes - byPackages, 24);
}

}  // namespace
}  // namespace fm
