// Hints and the guided tutorial, played in chapter 1.

#include <set>

#include "tests/game/chapter_test.h"

namespace fm {
namespace {

// A hint is told from what is visible on the stage and then obeyed to the letter, so a hint that
// points to the wrong place makes these tests fail or run into their limits.
class ChapterHints : public ChapterTest {
 protected:
  // Maps the clip's own origin to the stage, which need not be the middle of its bounds.
  Point centreOf(std::string_view path) const { return element(path).toStage().map(Point{}); }

  bool hintShows() const {
    return visible("Hintani_mc") || visible("InvenHintpath_mc") || visible("mcHintContainer");
  }

  // Does just what the hint on the screen says.
  void followHint() {
    // Each form of hint is ruled out in turn: a marked place is touched, and a written hint is
    // closed before its puzzle is solved. What is left is a hint on an item's slot.
    if (visible("Hintani_mc")) return touch(centreOf("Hintani_mc"));
    if (visible("mcHintContainer")) {
      tap("mcHintContainer.but");
      return solvePuzzle();
    }
    // The mark sits two levels below its slot, so the grandparent's name is the one to use.
    // Without the hand the item is just tapped; with it, the hand must finish before the drag.
    const std::string slot = element("Hintani_mc1").parent()->parent()->name;
    if (!visible("Hand_mc")) return tap(slot);
    untilHidden("Hand_mc");
    drag(slot, "InvenHintpath_mc.mcHintVis1");
  }

  // What a written hint or the tutorial's clue tells; the lock's button is left to the next hint.
  void solvePuzzle() {
    // The tiles are played until zoom5 is back. Otherwise the puzzle is the lock in mc4, whose
    // wheels are turned until a4 stands at frame 7.
    if (scene() == "zoom51") return player.playToView("zoom5");
    while (frame("mc4.a4") != 7) {
      player.turnWheel();
      wait(100);
    }
  }

  // Resumes in the middle of the guided part: started, but not yet finished.
  void resumeGuided(ValueMap changes = {}) {
    changes.insert({{"tutfinish2", false}, {"tutostart1", true}});
    resume(std::move(changes));
  }
  void awaitHint() {
    until([this] { return hintShows(); }, "the automatic hint in " + *scene());
  }
};

TEST_F(ChapterHints, LeadThroughTheWholeChapter) {
  seed({{"TotalHintCount", 50}});
  enter();
  // Only hints move the chapter on until puzzle6 leaves 0. The limit of 60 ends a run whose hints
  // lead in circles.
  for (int hints = 0; counter("puzzle6") == 0; ++hints) {
    ASSERT_LT(hints, 60);
    player.clearTheWay();
    tap("Bghint");
    ASSERT_TRUE(hintShows()) << *scene();
    followHint();
  }
  player.finish();
  // The lists may hold a key more than once, so a set counts the distinct ones.
  const auto keys = [this](const char* list) {
    std::set<std::string> distinct;
    for (const Value& key : field(list).array()->items) distinct.insert(key.toText());
    return static_cast<int>(distinct.size());
  };
  // Each distinct key costs one coin. With 12 keys in one list and 8 in the other, 30 of the 50
  // coins would be left.
  EXPECT_EQ(coins(), 50 - keys("SarrShownHint") - keys("ZSarrShownHint"));
}

TEST_F(ChapterHints, ArePaidOnceAndNotForAPlaceAlreadyFound) {
  seed({{"TotalHintCount", 2}});
  resume();
  tap("Menu");
  tap("Bghint");
  EXPECT_FALSE(hintShows());
  tap("cbtn");
  // Visiting zoom2 and leaving it makes its place a found one, so the next hint in main2 is shown
  // without costing a coin.
  tap("zoom2");
  tap("downbtn");
  tap("Bghint");
  EXPECT_EQ(frame("BGHintpath_mc"), 2);
  EXPECT_EQ(coins(), 2);

  // The same hotspot, hinted at from a close-up, is another hint.
  for (int time = 0; time < 2; ++time) {
    tap("zoom6");
    tap("Bghint");
    EXPECT_EQ(scene(), "main2");
    EXPECT_EQ(text("walk._txt"), "1");
  }
  // Three hints were shown and one was paid for, yet the list has three entries. It records
  // showings, not payments.
  EXPECT_EQ(record("arrShownHint"), Value(makeArray({2, 2, 2})));

  tap("zoom2");
  tap("Bghint");
  act("obj2");
  tap("Bghint");
  EXPECT_TRUE(visible("DownHintpath_mc"));
  tap("i1");
  tap("Bghint");
  tap("mcHintPuzzle.btnClose");
  EXPECT_FALSE(hintShows());
  EXPECT_EQ(coins(), 0);
}

TEST_F(ChapterHints, TheTilesHaveAFreeAndAPaidText) {
  resume({{"labelname", "zoom51"}, {"puzzle5", 2}});
  // From 10 coins, freehint shows frame 6 for nothing and Bghint shows frame 7 for one. After that
  // both texts are free, and the price on hhint is gone.
  for (const auto& [button, shown, left] :
       {std::tuple{"freehint", 6, 10}, {"Bghint", 7, 9}, {"freehint", 6, 9}, {"hhint", 7, 9}}) {
    tap(button);
    EXPECT_EQ(frame("mcHintContainer"), shown) << button;
    EXPECT_EQ(coins(), left) << button;
    EXPECT_EQ(visible("hhint.coincount"), left == 10) << button;
    tap("mcHintContainer.but");
  }
}

TEST_F(ChapterHints, AnItemOutOfSightIsMarkedUntilItHasBeenScrolledTo) {
  // Item 1 comes last of nine, below what can be seen. Until two scrolls have brought it up, the
  // mark stands at mcHintVis1 and not on the slot i9.
  std::vector<Value> items = {7, 8, 9, 10, 11, 12, 13, 14, 1};
  resume({{"labelname", "zoom3"}, {"puzzle2", 2}, {"invFrameHint", makeArray(items)}});
  const auto scroll = [this](const char* arrow) {
    tap(arrow);
    wait(600);
  };
  tap("Bghint");
  for (int press = 0; press < 2; ++press) {
    EXPECT_TRUE(visible("mcHintVis1.Hintani_mc1"));
    scroll("mcDownRight");
  }
  EXPECT_TRUE(visible("i9.Hintani_mc1"));
  EXPECT_EQ(coins(), 9);

  // Far more presses than the list needs: the container has to stop where its end meets 300 and go
  // no further.
  for (int press = 0; press < 20; ++press) scroll("mcDownRight");
  EXPECT_EQ(element("mcContainer").y, 300 - element("mcContainer").localBounds().height);
  tap("Bghint");
  EXPECT_TRUE(visible("mcHintVis.Hintani_mc1"));
}

TEST_F(ChapterHints, TheGuidedTutorialLeadsToTheBoxForNothing) {
  enter();
  ChapterOnePlayer(*this, ChapterOnePlayer::Tutorial::Accepted).playTo("tutostart1", 1);
  for (int hints = 0; !visible("FinalTut"); ++hints) {
    ASSERT_LT(hints, 40);
    // While a clue is up, the puzzle is solved first; only then is the next automatic hint
    // awaited.
    if (visible("cluemov")) solvePuzzle();
    awaitHint();
    followHint();
    until([this] { return player.ready(); });
    if (visible("taskpanel")) tap("taskpanel.btclose");
  }
  // Guided hints take none of the 10 coins and are not entered in the list of shown hints.
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(record("arrShownHint"), Value());
  tap("FinalTut.btclose");
  tap("downbtn");
  EXPECT_EQ(scene(), "main2");
}

TEST_F(ChapterHints, EveryStepOffTheGuidedPathIsFollowedByAHint) {
  for (const auto& [view, stray] :
       {std::pair{"zoom5", "mc5"}, {"zoom4", "mc4.n1"}, {"zoom2", "i1"}}) {
    resumeGuided({{"labelname", view},
                  {"puzzle2", view == std::string("zoom2") ? 0 : 2},
                  {"invFrameHint", makeArray({2, 1})}});
    awaitHint();
    // The way out is barred during the guided part, so the view must stay the same after this tap.
    tap("downbtn");
    EXPECT_EQ(scene(), view);
    act(stray);
    // Empties the sounds noted so far, so that a glSound found below belongs to the two seconds
    // after the stray step.
    journal(JournalEntry::Kind::Sound);
    wait(2000);
    EXPECT_THAT(journal(JournalEntry::Kind::Sound), testing::Contains("glSound")) << stray;
  }
}

TEST_F(ChapterHints, TheTutorialComesBackAsTheRunLeftIt) {
  // The box is already taken here. The two later cases share this state and differ only in how far
  // the tutorial had come.
  const ValueMap boxTaken = {
      {"labelname", "zoom4"}, {"puzzle3", 3}, {"ipuzzle2", 1}, {"puzzle4", 3}};
  struct Left {
    const char* state;
    ValueMap record;
    int frame;  // of the tutorial; 0 when it is hidden
  };
  for (const Left& left : std::initializer_list<Left>{
           {"reading its pages",
            {{"tutfinish1", false}, {"tutfinish2", false}, {"tutofinish2", true}},
            1},
           {"declined", {{"puzzle33", 1}}, 0},
           {"guided", {{"tutfinish2", false}, {"tutostart1", true}}, 8}}) {
    SCOPED_TRACE(left.state);
    resume(left.record);
    EXPECT_EQ(visible("tutorial") ? frame("tutorial") : 0, left.frame);
  }

  // Past the box, the end panel was never closed: it stays away, and so does the automatic hint.
  resumeGuided(boxTaken);
  wait(3000);
  EXPECT_FALSE(visible("FinalTut"));
  EXPECT_FALSE(hintShows());
  EXPECT_EQ(frame("tutorial"), 8);

  // The box was found before the missions had ever been closed, so the offer was never answered.
  ValueMap unanswered = boxTaken;
  unanswered.insert({{"task_show", false}, {"tutfinish1", false}, {"tutfinish2", false}});
  resume(std::move(unanswered));
  EXPECT_TRUE(visible("FinalTut"));
  // Both panels are up. Closing the missions brings the tutorial's first page, and closing the end
  // panel then finishes the tutorial for good.
  tap("taskpanel.btclose");
  EXPECT_EQ(frame("tutorial"), 1);
  tap("FinalTut.btclose");
  EXPECT_FALSE(visible("tutorial"));
  EXPECT_EQ(counter("puzzle53"), 1);
  EXPECT_EQ(record("tutfinish2"), Value(true));
}

TEST_F(ChapterHints, SkippingTheTutorialAsksFirstAndFreesTheWayBack) {
  resumeGuided({{"labelname", "zoom2"}});
  awaitHint();
  // With the menu open, the skip button does nothing and the tutorial stays at frame 8.
  tap("Menu");
  tap("tutorial.skip");
  EXPECT_EQ(frame("tutorial"), 8);
  tap("cbtn");
  tap("tutorial.skip");
  // Answering no goes back to the guided part, so its hint comes again. Answering yes sets
  // puzzle33, opens the way back and ends the automatic hints.
  tap("tutorial.nobtn");
  awaitHint();
  tap("tutorial.skip");
  tap("tutorial.yesbtn");
  EXPECT_EQ(counter("puzzle33"), 1);
  tap("downbtn");
  wait(3000);
  EXPECT_EQ(scene(), "main2");
  EXPECT_FALSE(hintShows());
}

}  // namespace
}  // namespace fm
