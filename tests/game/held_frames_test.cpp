// A chapter or a promotion whose content keeps the frames from the player is stopped, and the
// player keeps what they had.

#include "tests/game/hosting_test.h"

namespace fm {
namespace {

constexpr int kChapter = 7;

class HeldFrames : public HostingTest {
 protected:
  HeldFrames() { errorsExpected = true; }

  // Stands in for a bound of the package that turns work away in the frames that `overruns`
  // chooses, by their count from now on, as the bounds of its content do.
  void overrun(const PackagePtr& package, std::function<bool(int frame)> overruns) {
    framesOverrun = 0;
    runtime().stage.enterFrame.connect(bounds, [this, package, overruns = std::move(overruns)] {
      if (overruns(framesOverrun++)) package->load().overran = true;
    });
  }
  PackagePtr hostedPackage() const { return core().chapter->gameMc().package(); }

  // Plays the first room, which rings the bell.
  void enterAndPlay() {
    storeSample(kChapter);
    seed({{"TotalHintCount", 37}});
    visit(kChapter);
    untilHosted();
    wait(2000);
    tap("obj1");
    wait(1000);
    ASSERT_EQ(record("bell1"), 1);
  }

  std::vector<std::string> stops() {
    std::vector<std::string> found;
    for (const std::string& error : journal(JournalEntry::Kind::Error)) {
      if (error.find("was stopped") != std::string::npos) found.push_back(error);
    }
    return found;
  }

  Owner bounds;
  int framesOverrun = 0;
};

TEST_F(HeldFrames, AChapterPastItsBoundsForGoodEndsToTheSelectionWithItsProgress) {
  enterAndPlay();
  overrun(hostedPackage(), [](int) { return true; });
  wait(FrameWatch::kHeldFor - 200);
  ASSERT_TRUE(scene()) << "stopped before its time";
  wait(400);
  EXPECT_FALSE(scene()) << "the chapter still plays";
  EXPECT_EQ(screen(), "selectionLevel");
  EXPECT_TRUE(visible("stoppedChapterNotice"));
  EXPECT_EQ(stops().size(), 1);
  EXPECT_EQ(saved(gameKey(kChapter), "File1to10.conf").record()->get("bell1"), 1);
  EXPECT_EQ(saved("TotalHintCount"), 37);

  tap("stoppedChapterNotice.btnClose");
  EXPECT_FALSE(visible("stoppedChapterNotice"));
  // The next run starts afresh and keeps what the stopped one saved.
  bounds.drop();
  tap("a7");
  untilHosted();
  wait(3000);
  EXPECT_EQ(record("bell1"), 1);
  EXPECT_THAT(stops(), testing::IsEmpty());
}

// In the window a turn holds the timers that fell due with the frame: what they turn away counts
// with it, wherever the package's work runs.
TEST_F(HeldFrames, WhatItsTimersTurnAwayCountsWithTheFrames) {
  enterAndPlay();
  const PackagePtr package = hostedPackage();
  runtime().scheduler.every(bounds, 20, [package] { package->load().overran = true; });
  wait(FrameWatch::kHeldFor + 200);
  EXPECT_FALSE(scene()) << "the chapter still plays";
  EXPECT_EQ(stops().size(), 1);
}

// Work turned away now and then is what the bounds are for; only for good is it a fault.
TEST_F(HeldFrames, AChapterThatOverrunsNowAndThenPlaysOn) {
  const struct {
    const char* what;
    std::function<bool(int)> overruns;
  } kPatterns[] = {
      {"one frame in two", [](int frame) { return frame % 2 == 0; }},
      {"all but one frame in every 2.5 s", [](int frame) { return frame % 60 != 59; }},
  };
  enterAndPlay();
  for (const auto& [what, overruns] : kPatterns) {
    overrun(hostedPackage(), overruns);
    wait(10'000);
    EXPECT_TRUE(scene()) << what;
    EXPECT_THAT(stops(), testing::IsEmpty()) << what;
    bounds.drop();
  }
}

}  // namespace
}  // namespace fm
