/*
 * Drives a WritePace against a simulated clock, with a callback that counts writes and reports a
 * size the test picks. Asks come either from the app itself or on the account of a Package, which
 * WorkMeter::Paying makes the payer while the ask runs. Writes come out when the scheduler
 * advances, so a test asks, advances, and then compares the count, what the package spent and what
 * the journal noted.
 */
#include "core/write_pace.h"

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/script/script_value.h"

namespace fm {
namespace {

// A package's budget of a frame, as its interpreter keeps it.
struct Package : Payer {
  // Refuses before it adds, so `spent` stays at or under a million and a refused charge leaves it
  // unchanged.
  void charge(double instructions) override {
    if (spent + instructions > 1'000'000) throw ScriptError("over budget");
    spent += instructions;
  }
  double spent = 0;
};

class WritePaceTest : public testing::Test {
 protected:
  WritePaceTest() {
    runtime.journal.noted.connect(owner,
                                  [this](const JournalEntry& entry) { noted.push_back(entry); });
  }

  // Lets `milliseconds` pass, a frame at a time, with `asks` of each frame.
  void play(double milliseconds, int asks, bool byPackage) {
    // The package's budget is renewed as each frame begins, so over a long play the instruction
    // budget does not run out and only the pace holds writes back.
    for (const double end = scheduler.now() + milliseconds; scheduler.now() < end;) {
      package.spent = 0;
      for (int ask = 0; ask < asks; ++ask) byPackage ? askAsPackage() : pace.ask();
      scheduler.advanceTo(scheduler.now() + WritePace::kFrame);
    }
  }
  std::vector<std::string> errors() const {
    std::vector<std::string> names;
    for (const JournalEntry& entry : noted) names.push_back(entry.name);
    return names;
  }
  void askAsPackage() {
    const WorkMeter::Paying paying(meter, package);
    pace.ask();
  }

  Runtime runtime;
  Scheduler& scheduler = runtime.scheduler;
  WorkMeter& meter = runtime.stage.meter();
  std::vector<JournalEntry> noted;
  Package package;
  Owner owner;
  std::size_t bytesAWrite = 1000;
  int writes = 0;
  // Declared last: its callback uses `writes` and `bytesAWrite`, which must be initialised before
  // it and outlive it.
  WritePace pace{runtime.stage, "Frostmere.conf", [this] {
                   ++writes;
                   return bytesAWrite;
                 }};
};

TEST_F(WritePaceTest, TheAsksOfAFrameMakeOneWriteOnceTheTaskHasReturned) {
  pace.ask();
  askAsPackage();
  EXPECT_EQ(writes, 0);
  scheduler.advanceTo(scheduler.now());
  EXPECT_EQ(writes, 1);
  // From a storm of delays that all fall due at once.
  for (int ask = 0; ask < 500; ++ask) scheduler.after(owner, 0, [this] { askAsPackage(); });
  scheduler.advanceTo(scheduler.now());
  EXPECT_EQ(writes, 1) << "a second write in the same frame";
  scheduler.advanceTo(scheduler.now() + WritePace::kFrame);
  EXPECT_EQ(writes, 2);
  EXPECT_FALSE(pace.asked());
}

TEST_F(WritePaceTest, APackagePaysTheWriteThatItsAskLeadsToAndLittleForTheAsksMergedIntoIt) {
  // Uses up this frame's write, so the ask that follows has to wait and the later ones merge into
  // it.
  pace.writeNow();
  askAsPackage();
  EXPECT_EQ(package.spent, WritePace::kWriteCost + 1000 / WritePace::kBytesAnInstruction);
  for (int ask = 0; ask < 2000; ++ask) {
    try {
      askAsPackage();
    } catch (const ScriptError&) {
      break;
    }
  }
  EXPECT_LE(package.spent, 1'000'000);
  // The loop ended at a refusal and not after its 2000 rounds: what is left of the budget is less
  // than one merged ask costs.
  EXPECT_GT(package.spent, 1'000'000 - WritePace::kMergedAskCost);
  scheduler.advanceTo(scheduler.now() + WritePace::kFrame);
  EXPECT_EQ(writes, 2);
}

TEST_F(WritePaceTest, PackagesHaveAtMostTheirBytesASecondWrittenAndTheRestWaits) {
  bytesAWrite = std::size_t{300} << 10;
  play(10'000, 50, true);
  // The budget of ten seconds, the one full second that it starts with, and the write that
  // overdraws it.
  EXPECT_LE(writes * bytesAWrite, 11 * WritePace::kPackageBytesASecond + bytesAWrite);
  // With 131072 bytes a second and writes of 307200 bytes, the upper bound of 1748992 bytes allows
  // five writes and the lower one of 1179648 needs four.
  EXPECT_GE(writes * bytesAWrite, 9 * WritePace::kPackageBytesASecond);
  EXPECT_TRUE(pace.asked()) << "the last asks wait";
  pace.writeNow();
  EXPECT_FALSE(pace.asked());
  // Many asks wait during the ten seconds, yet the journal gets a single entry.
  EXPECT_EQ(errors(), std::vector<std::string>{"Frostmere.conf waits: packages have had more than "
                                               "131072 bytes a second written"});
}

TEST_F(WritePaceTest, TheAppsOwnAskIsWrittenOnceTheTaskHasReturned) {
  bytesAWrite = std::size_t{4} << 20;
  play(1000, 1, true);
  const int byPackages = writes;
  play(1000, 1, false);
  // One write of 4 MiB overdraws the packages' allowance by far more than the rest of the second
  // gives back.
  EXPECT_EQ(byPackages, 1);
  // The app's own asks go on although the packages are overdrawn: 24 writes of 4 MiB are 96 MiB in
  // one second.
  EXPECT_EQ(writes - byPackages, 24);
}

}  // namespace
}  // namespace fm
