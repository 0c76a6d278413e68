// Chapter 1 from end to end: its chain of steps, resuming, the completion and the replay.

#include "tests/game/chapter_test.h"

namespace fm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;

// Adds shortcuts to the end of the chapter, so that tests of the completion need not solve the
// puzzles first.
class ChapterOne : public ChapterTest {
 protected:
  // `resume` inserts its defaults only for keys that are not given here, so these three entries
  // win while the lit room and the declined tutorial stay.
  void resumeAtTheOpenDoor(int seconds) {
    resume({{"puzzle6", 1}, {"task2", true}, {"timeCount", seconds}});
  }
  // Ends the run without a further second on the clock.
  void completeNow() { core().chapter->gameMc().gotoAndStop("cong"); }
  void goHome() {
    player.clearTheWay();
    tap("Menu");
    tap("menuPanel.Home_btn");
  }
  // Counts `star.st1` to `star.st5`, so the result lies between 0 and 5.
  int starsShown() const {
    int stars = 0;
    for (int k = 1; k <= 5; ++k) stars += visible("star.st" + std::to_string(k)) ? 1 : 0;
    return stars;
  }
};

TEST_F(ChapterOne, IsCompletedWithTheTutorialDeclined) {
  enter();
  // The untouched clock reads "0:0"; a resumed or running one has two digits, such as "00:01".
  EXPECT_EQ(text("timeText"), "0:0");
  for (const char* shown : {"startpro", "sttext2", "inst_pan1", "taskpanel", "tutorial.nobtn"}) {
    player.playUntil([&] { return visible(shown); });
  }
  player.playTo("task3", 1);
  EXPECT_EQ(text("ProgressMc.Txt"), "100");
  EXPECT_THAT(slots(), IsEmpty());
  EXPECT_EQ(frame("mpan.Tbtn"), 3);
  // Each step is checked under its own key, since 100 percent alone would not tell which counter
  // stopped short.
  for (const auto& [key, value] : std::map<std::string, int>{{"puzzle1", 2},
                                                             {"puzzle2", 2},
                                                             {"puzzle3", 3},
                                                             {"puzzle4", 3},
                                                             {"puzzle5", 5},
                                                             {"ipuzzle1", 3},
                                                             {"ipuzzle3", 3},
                                                             {"key1", 1},
                                                             {"key2", 1},
                                                             {"puzzle33", 1}}) {
    EXPECT_EQ(counter(key), value) << key;
  }
  player.finish();

  EXPECT_EQ(starsShown(), 5);
  EXPECT_EQ(coins(), 10);
  EXPECT_EQ(saved("Game1", kLevelFile), Value(makeRecord()));
  // The matcher ignores the order and any further sounds, so it only asks that each of these was
  // played at least once.
  EXPECT_THAT(journal(JournalEntry::Kind::Sound),
              IsSupersetOf({"soundBg_1", "onoff", "itemcollect_1", "fall", "ObjectFix", "key",
                            "cupboard", "gift", "slide", "slide1", "dooropen", "closebtn"}));
}

TEST_F(ChapterOne, TheStoryHoldsThePlayScreenUntilItIsClosed) {
  enter();
  player.playUntil([this] { return visible("sttext2"); });
  // While the story is up, every tap target must belong to it; the room underneath may not take a
  // tap.
  for (const std::string& target : targets()) EXPECT_THAT(target, HasSubstr("sttext2"));
  for (const char* page : {"nxt", "nxt", "nxt", "clsbtn2"}) tap("sttext2." + std::string(page));
  EXPECT_FALSE(tappable("task")) << "while the story gives way to the room";

  untilVisible("inst_pan1");
  EXPECT_FALSE(visible("taskpanel"));
  tap("inst_pan1.close_btn");
  EXPECT_TRUE(visible("taskpanel"));
  EXPECT_FALSE(visible("tutorial"));
  tap("taskpanel.btclose");
  EXPECT_TRUE(tappable("tutorial.nobtn"));
}

TEST_F(ChapterOne, IsCompletedWithTheTutorialAccepted) {
  enter();
  // The fixture's own `player` declines the tutorial, so a second one that accepts it plays this
  // run.
  ChapterOnePlayer pupil(*this, ChapterOnePlayer::Tutorial::Accepted);
  pupil.playUntil([this] { return visible("cluemov"); });
  pupil.playUntil([this] { return tappable("FinalTut.btclose"); });
  tap("FinalTut.btclose");
  EXPECT_EQ(counter("puzzle53"), 1);
  EXPECT_FALSE(visible("tutorial"));
  pupil.finish();
  EXPECT_EQ(coins(), 10);
}

struct Leaving {
  const char* counter;  // the run is left the moment this reaches `value`, in mid-animation
  int value;
  const char* view;  // where it then resumes and comes to rest
  std::vector<int> items;
  int percent;
};

TEST_F(ChapterOne, ResumesAfterEveryStepAcrossARestart) {
  enter();
  // The rows form one continuous run: each leaves from where the row before resumed, so they must
  // stay in the order of play. For example, `ipuzzle1` goes from 1 to 3 over two rows, and item 1
  // in the slots gives way to item 2.
  for (const Leaving& left : std::initializer_list<Leaving>{
           {"timeCount", 2, "main1", {}, 0},  {"puzzle24", 1, "zoom7", {}, 0},
           {"puzzle10", 1, "main1", {}, 0},   {"puzzle1", 1, "main2", {}, 10},
           {"puzzle2", 2, "zoom2", {1}, 20},  {"ipuzzle1", 1, "zoom2", {1}, 20},
           {"ipuzzle1", 3, "zoom2", {2}, 30}, {"puzzle3", 1, "zoom3", {}, 30},
           {"puzzle3", 3, "zoom3", {3}, 40},  {"ipuzzle2", 1, "zoom3", {3}, 50},
           {"puzzle4", 1, "zoom4", {}, 50},   {"puzzle4", 3, "zoom4", {4}, 60},
           {"ipuzzle3", 1, "zoom4", {4}, 60}, {"ipuzzle3", 3, "zoom4", {5}, 70},
           {"puzzle5", 1, "zoom5", {5}, 70},  {"puzzle5", 2, "zoom51", {}, 70},
           {"puzzle5", 3, "zoom5", {}, 80},   {"puzzle5", 5, "zoom5", {6}, 90},
           {"puzzle6", 1, "main2", {}, 100},  {"task3_show", 1, "main2", {}, 100}}) {
    SCOPED_TRACE(std::string(left.counter) + " = " + std::to_string(left.value));
    player.playTo(left.counter, left.value);
    // Read before the restart, because the resumed clock must show exactly this time: no second
    // lost and none added.
    const std::string clock = text("timeText");
    enter();
    EXPECT_EQ(text("timeText"), clock);
    // A run left in mid-animation may first have to finish that step, so the view is awaited
    // rather than compared at once.
    untilScene(left.view);
    EXPECT_EQ(slots(), left.items);
    EXPECT_EQ(text("ProgressMc.Txt"), std::to_string(left.percent));
    EXPECT_EQ(counter("pcount"), left.percent);
  }
  player.finish();
}

TEST_F(ChapterOne, ResumesAfterLeavingByTheMenuAndAfterTheBackground) {
  enter();
  for (const auto& [key, value] : std::initializer_list<std::pair<const char*, int>>{
           {"puzzle1", 2}, {"ipuzzle1", 3}, {"puzzle3", 1}, {"puzzle4", 1}, {"puzzle5", 2}}) {
    player.playTo(key, value);
    // The five seconds spent in the background must not count, so the clock has to return to this
    // value after the popup is closed.
    const int seconds = counter("timeCount");
    background();
    wait(5000);
    foreground();
    tap("popupMc.continu");
    EXPECT_EQ(counter("timeCount"), seconds) << key;

    goHome();
    ASSERT_EQ(scene(), std::nullopt);
    // Calls the player directly, without the fixture's `reachTitle`, so the Home button itself
    // must have led to a place from which the chapter can be entered.
    player.enter();
    EXPECT_EQ(counter(key), value);
  }
  player.finish();
}

TEST_F(ChapterOne, TheLightsComeOnEvenIfTheRunWasLeftWhileTheyFlickered) {
  // The record contradicts itself: `puzzle1` is already 2 from the defaults, yet the view is still
  // `main1` and the task is open. The puzzle's count must win, which gives the lit room and a
  // ticked first mission.
  resume({{"labelname", "main1"}, {"task1", false}, {"task1_show", false}});
  EXPECT_EQ(scene(), "main2");
  EXPECT_EQ(frame("Mission1.a1"), 2);
}

TEST_F(ChapterOne, TheMissionsPanelShowsTheDoorOpenWhileAKeyIsMissing) {
  // The door is open and the third task is done, but nothing is recorded for the steps between.
  // The second mission therefore stays on frame 1 while the third shows frame 2.
  resume({{"puzzle6", 1}, {"task3", true}});
  EXPECT_EQ(frame("mpan.Tbtn"), 3);
  EXPECT_EQ(frame("Mission2.a1"), 1);
  EXPECT_EQ(frame("Mission3.a1"), 2);
  tap("taskpanel.btclose");
  // Gives the final panel time to appear, as its absence right after the tap would prove nothing.
  wait(3000);
  EXPECT_FALSE(visible("final_pan"));
  EXPECT_EQ(record("task3_show"), Value(true));
  tap("task");
  EXPECT_TRUE(visible("taskpanel"));
}

TEST_F(ChapterOne, ARecordWithoutTheMarkerOrWithNonsenseStartsSoundly) {
  // This record lacks the `saved` marker that `resume` adds, so none of it may be used. The stored
  // time is gone as well, not just ignored.
  enterWithRecord({{"puzzle2", 2}, {"timeCount", 500}, {"invFrameHint", makeArray({1})}});
  EXPECT_EQ(counter("puzzle2"), 0);
  EXPECT_EQ(saved("Game1", kLevelFile).record()->get("timeCount"), Value());
  EXPECT_THAT(slots(), IsEmpty());

  // None of these labels can be resumed into: the completion, an inner view, an unknown name and a
  // number all fall back to `main2`. The negative time becomes 0, and of the six inventory entries
  // only item 2 is kept.
  for (const Value& label : {Value("cong"), Value("iner1"), Value("attic"), Value(7)}) {
    resume({{"labelname", label},
            {"timeCount", -5},
            {"arrShownHint", "none"},
            {"invFrameHint", makeArray({"x", 31, 2, -1, 1e12, makeArray()})}});
    EXPECT_EQ(scene(), "main2");
    EXPECT_EQ(text("timeText"), "00:00");
    EXPECT_THAT(slots(), ElementsAre(2));
  }
}

TEST_F(ChapterOne, ScoresByTheClock) {
  // The cases sit on both sides of each limit. Up to 720 seconds the score is 4480 minus the time,
  // so 479 gives 4001 and 720 gives 3760; one second later it drops to 2000. Five stars need less
  // than 480 seconds.
  for (const auto [seconds, score, stars] :
       {std::array{479, 4001, 5}, {480, 4000, 4}, {720, 3760, 4}, {721, 2000, 3}}) {
    SCOPED_TRACE(seconds);
    resumeAtTheOpenDoor(seconds);
    completeNow();
    EXPECT_EQ(text("score1"), std::to_string(score));
    EXPECT_EQ(starsShown(), stars);
    EXPECT_EQ(visible("higscore"), stars == 5);
    EXPECT_EQ(core().chapter.timeValue, seconds);
  }
}

TEST_F(ChapterOne, TheCompletionsReplayStartsANewRun) {
  resumeAtTheOpenDoor(100);
  player.finish();
  // The reward opens some time after the completion and covers the replay button, so it is awaited
  // and closed first.
  wait(2000);
  tap("btnclose");  // the chapter's reward
  tap("playagnbtn1");
  EXPECT_EQ(scene(), "main1");
  EXPECT_TRUE(visible("startpro"));
  // The old run stood at 100 seconds or more, so "00:01" after one second shows that the clock
  // began again from zero.
  wait(1000);
  EXPECT_EQ(text("timeText"), "00:01");
  EXPECT_EQ(text("ProgressMc.Txt"), "0");
  player.finish();
}

TEST_F(ChapterOne, ARestartDropsWhatTheOldRunHadPending) {
  resumeAtTheOpenDoor(100);
  // Stops while the final panel is still at label `a2`, so that the restart comes with the rest of
  // the ending pending. If that survived, the scene would not still be `main1` three seconds
  // later.
  player.playUntil([this] { return visible("final_pan") && element("final_pan").label() == "a2"; });
  app().gateway.playagnfun();
  wait(3000);
  EXPECT_EQ(scene(), "main1");

  player.playTo("puzzle1", 1);
  // Makes sure that the second restart also falls into a running animation; otherwise the steps
  // after it would prove nothing.
  ASSERT_FALSE(player.ready());
  app().gateway.playagnfun();
  player.playTo("puzzle2", 2);
}

TEST_F(ChapterOne, AChangeOfLanguageLeadsToTheTitlePage) {
  // The assertion inside returns only from this lambda, so after a failure the test still runs on.
  const auto changeLanguage = [this] {
    player.clearTheWay();
    tap("Menu");
    tap("langbtn");
    tap("Titlecontinue");
    ASSERT_EQ(scene(), "start");
  };
  resume({{"labelname", "zoom3"}, {"timeCount", 61}});
  changeLanguage();
  // Time on the title page must not count: the clock was resumed at 61 seconds and still reads
  // "01:01" after these five.
  wait(5000);
  tap("btnCon.btnContinue");
  EXPECT_EQ(scene(), "zoom3");
  EXPECT_EQ(text("timeText"), "01:01");

  // The language screen still lies beneath, and must get no tap while the scene's input is off.
  player.playTo("ipuzzle1", 1);
  ASSERT_FALSE(player.ready());
  EXPECT_THAT(targets(), testing::Each(testing::EndsWith("gamecontainer")));

  changeLanguage();
  // Play, unlike Continue above, drops the run, so `puzzle2` is back at 0 and the room is dark
  // again.
  tap("playbtn");
  tap("Sharepop.btnPlay");
  EXPECT_EQ(scene(), "main1");
  EXPECT_EQ(counter("puzzle2"), 0);
}

TEST_F(ChapterOne, TheClockStandsInTheMenuAndThePause) {
  resume({{"timeCount", 5999}});
  // Three ways to stop and go on: the menu closed by its own button, the menu closed by the button
  // that opened it, and the pause. Each round may add just the one second waited after closing.
  for (const auto& [open, close] :
       {std::pair{"Menu", "cbtn"}, {"Menu", "Menu"}, {"pausebut", "pausebtn.MC"}}) {
    const int before = counter("timeCount");
    tap(open);
    wait(5000);
    tap(close);
    wait(1000);
    EXPECT_EQ(counter("timeCount"), before + 1) << close;
  }
  EXPECT_EQ(text("timeText"), "100:02");
  // The clock has gone from 5999 to 6002, shown as "100:02", but the file still holds 6001, the
  // value at which the third round opened the pause. Ticks alone do not write the record.
  EXPECT_EQ(saved("Game1", kLevelFile).record()->get("timeCount"), Value(6001));
  tap("zoom2");
  EXPECT_EQ(scene(), "zoom2");
}

TEST_F(ChapterOne, TheMenuSwitchesSoundsAndSkipsTheChapter) {
  resume();
  tap("Menu");
  tap("menuPanel.btnMute");
  tap("menuPanel.btnMute1");
  EXPECT_EQ(frame("menuPanel.btnMute"), 2);
  // Reading the journal empties it, so this call throws away the sounds made so far and the check
  // below sees just those of the next four taps.
  journal(JournalEntry::Kind::Sound);
  tap("cbtn");
  tap("pausebut");
  tap("pausebtn.MC");
  tap("zoom2");
  EXPECT_THAT(journal(JournalEntry::Kind::Sound), IsEmpty());
  EXPECT_EQ(saved("bgsoundon"), Value(false));

  tap("Menu");
  tap("menuPanel.btnMute");
  // Only the background sound returns, because the other switch, `btnMute1`, is still off.
  EXPECT_THAT(journal(JournalEntry::Kind::Sound), ElementsAre("soundBg_1"));
  tap("Levelskip");
  tap("btnConfirm");
  EXPECT_EQ(scene(), "cong");
  EXPECT_EQ(starsShown(), 0);
  EXPECT_FALSE(visible("higscore"));
}

TEST_F(ChapterOne, TheRoomHasItsStarLetterGlitterAndMeter) {
  resume({{"puzzle2", 2}});
  // With `puzzle2` at its final count, `zoom2` has nothing left to offer and the glitter moves on
  // to `zoom3`.
  EXPECT_FALSE(visible("zoom2"));
  EXPECT_TRUE(visible("zoom3.glitter"));
  act("gameMc.star");
  EXPECT_EQ(text("walk._txt"), "11");

  tap("zoom60");
  for (const char* button : {"finaltxt.prev", "finaltxt.nxt", "finaltxt.closeb"}) tap(button);
  EXPECT_EQ(scene(), "main2");
  // The meter's frame equals the percentage, here 20 for a solved `puzzle2`.
  EXPECT_EQ(frame("lbar"), 20);
  tap("ProgressMc");
  EXPECT_FALSE(visible("lbar"));
  EXPECT_EQ(text("ProgressMc.Txt"), "20");

  // The setting lives in the main record and not in the chapter's, so the app is stopped and
  // seeded before the run is resumed.
  stop();
  seed({{"glitter_on", false}});
  resume();
  EXPECT_FALSE(visible("gameMc.star"));
  EXPECT_FALSE(visible("zoom3.glitter"));
}

TEST_F(ChapterOne, TheLockNeedsItsClueAndADropItsMoment) {
  resume({{"labelname", "zoom4"}, {"invFrameHint", makeArray({5, 3})}});
  // Nine turns bring the wheel back to its first frame.
  for (int turn = 0; turn < 9; ++turn) act("mc4.n1");
  EXPECT_EQ(frame("mc4.a1"), 1);
  const auto tryCombination = [this] {
    for (int move = 0; move < 14; ++move) {
      player.turnWheel();
      wait(100);
    }
  };
  // The same fourteen moves run twice. Without the clue they must leave the lock shut, and once
  // the clue in slot `i2` has been looked at they open it.
  tryCombination();
  EXPECT_EQ(counter("puzzle4"), 0);
  tap("i2");
  // While an item is open in its inner view its slot is hidden, which leaves item 5 alone here.
  EXPECT_THAT(slots(), ElementsAre(5));
  tap("gameMc.closeBtn");
  tryCombination();
  EXPECT_EQ(counter("puzzle4"), 1);

  player.clearTheWay();
  tap("downbtn");
  tap("zoom5");
  drag("i1", "mc5");  // the curtains are still shut
  act("mc5");
  tap("i1");
  // Neither the tap nor a drop on the wrong target may use the item up; it must be back in its
  // slot for the drop that counts.
  drag("i1", "Menu");
  EXPECT_THAT(slots(), ElementsAre(5));
  drag("i1", "mc5");
  EXPECT_EQ(counter("puzzle5"), 2);
}

TEST_F(ChapterOne, AnItemEmptiedInItsInnerViewIsGoneOnTheWayBack) {
  resume(
      {{"labelname", "zoom3"}, {"puzzle2", 2}, {"ipuzzle1", 1}, {"invFrameHint", makeArray({1})}});
  tap("i1");
  EXPECT_EQ(scene(), "iner1");
  act("imc1.oc");
  tap("gameMc.closeBtn");
  EXPECT_EQ(scene(), "zoom3");
  EXPECT_THAT(slots(), ElementsAre(2));
}

TEST_F(ChapterOne, ATakeLandsInSightAndOneInnerViewOpensAtATime) {
  resume({{"labelname", "zoom2"}, {"invFrameHint", makeArray({3, 4})}});
  // Scrolls the slots away from the top first, because a take has to bring them back for the new
  // item to be in sight.
  for (int press = 0; press < 2; ++press) {
    tap("mcDownRight");
    wait(600);
  }
  ASSERT_LT(element("mcContainer").y, 0);
  act("obj2");
  EXPECT_EQ(element("mcContainer").y, 0);
  EXPECT_THAT(slots(), ElementsAre(1, 3, 4));

  // Inside the socks, the clue paper and the box open nothing.
  tap("i1");
  EXPECT_THAT(slots(), ElementsAre(3, 4));
  for (const char* slot : {"i2", "i3"}) {
    tap(slot);
    EXPECT_EQ(scene(), "iner1") << slot;
  }
  tap("gameMc.closeBtn");
  EXPECT_EQ(scene(), "zoom2");
  EXPECT_THAT(slots(), ElementsAre(1, 3, 4));
}

TEST_F(ChapterOne, TilesSwapResetAndCanBeSkipped) {
  resume({{"labelname", "zoom51"}, {"puzzle5", 2}});
  // A swap exchanges the frames and not the elements, so `q1` must end up where it began, now
  // showing tile 8.
  const Point home = element("q1").position();
  tap("q1");
  EXPECT_TRUE(element("q1").glow);
  tap("q1");
  EXPECT_FALSE(element("q1").glow);
  tap("q1");
  act("q8");
  EXPECT_EQ(frame("q1"), 8);
  EXPECT_EQ(frame("q8"), 1);
  EXPECT_EQ(element("q1").position(), home);
  tap("q2");
  // The reset restores the order and also drops the selection just made on `q2`.
  tap("reset1");
  EXPECT_EQ(frame("q1"), 1);
  EXPECT_FALSE(element("q2").glow);

  EXPECT_FALSE(visible("btnvideo"));
  tap("btnskip");
  EXPECT_EQ(scene(), "zoom5");
  EXPECT_TRUE(tappable("mc5.oc"));
  EXPECT_EQ(field("completed").record()->get("110"), Value(true));

  // Writing a new chapter record does not undo the earlier skip, which is kept in the main record
  // under "110". After two skips `skipCount` stands at 1.
  resume({{"labelname", "zoom51"}, {"puzzle5", 2}});
  EXPECT_FALSE(visible("btnskip.smc"));
  tap("btnskip");
  EXPECT_EQ(counter("puzzle5"), 3);
  EXPECT_EQ(field("skipCount"), Value(1));
}

}  // namespace
}  // namespace fm
