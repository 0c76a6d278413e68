#include "platform/stage/frame_watch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "tests/support/memory_package.h"

namespace fm {
namespace {

// Where the device tells how long its turns take, the package shown last is stopped once every
// turn has taken longer than 250 ms for 3 s.
struct SlowTurns {
  const char* name;
  std::vector<std::pair<int, std::optional<double>>> turns;  // how many, of how long
  bool laterShown = true;
  const char* stopped;  // none when empty
};
void PrintTo(const SlowTurns& row, std::ostream* stream) { *stream << row.name; }

const SlowTurns kRows[] = {
    {"ThreeSecondsOfSlowTurnsStopTheOneShownLast", {{12, 260}}, true, "later"},
    {"OrTheOneBeneathWhileThatIsHidden", {{12, 260}}, false, "earlier"},
    {"TurnsJustWithinTheLimitStopNone", {{20, 250}}, true, ""},
    {"OneQuickTurnBeginsAnew", {{11, 260}, {1, 100}, {11, 260}}, true, ""},
    {"TurnsInTheBackgroundCountForNothing", {{11, 260}, {100, std::nullopt}}, true, ""},
    {"OneLongTurnIsEnough", {{1, 100}, {1, 3000}}, true, "later"},
};

class FrameWatchTest : public testing::TestWithParam<SlowTurns> {
 protected:
  FrameWatchTest() {
    runtime.journal.noted.connect(owner,
                                  [this](const auto& entry) { errors.push_back(entry.name); });
    watch.watch(
        owner, earlier, [] { return true; }, [this] { stopped.emplace_back("earlier"); });
    watch.watch(
        owner, later, [this] { return laterShown; }, [this] { stopped.emplace_back("later"); });
  }

  void turn(std::optional<double> milliseconds) {
    runtime.turnEnded.emit(milliseconds);
    runtime.scheduler.advanceTo(runtime.scheduler.now() + 1);
  }

  Runtime runtime;
  FrameWatch watch{runtime.stage, runtime.turnEnded};
  PackagePtr earlier = memoryPackage({});
  PackagePtr later = memoryPackage({});
  bool laterShown = true;
  std::vector<std::string> stopped;
  std::vector<std::string> errors;
  Owner owner;
};

TEST_P(FrameWatchTest, Stops) {
  laterShown = GetParam().laterShown;
  for (const auto& [count, milliseconds] : GetParam().turns) {
    for (int time = 0; time < count; ++time) turn(milliseconds);
  }
  const std::string expected = GetParam().stopped;
  if (expected.empty()) {
    EXPECT_THAT(stopped, testing::IsEmpty());
    EXPECT_THAT(errors, testing::IsEmpty());
    return;
  }
  EXPECT_THAT(stopped, testing::ElementsAre(expected));
  EXPECT_THAT(errors, testing::ElementsAre(testing::HasSubstr("was stopped")));
  // A stopped package is watched no more, and its name is known for the rest of the run.
  for (int time = 0; time < 24; ++time) turn(300);
  EXPECT_EQ(stopped.size(), expected == "later" && laterShown ? 2 : 1);
  EXPECT_TRUE(watch.stopped("test"));
}

INSTANTIATE_TEST_SUITE_P(Turns, FrameWatchTest, testing::ValuesIn(kRows),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace fm
