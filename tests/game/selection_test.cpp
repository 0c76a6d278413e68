/*
 * Plays the choice of case and chapter as a player would: a test stores some state, starts the
 * game, taps its way to the list and reads what is shown or saved. `openCase` is the usual way in;
 * tests that need another route seed and start by themselves. The 60 chapters stand five to a
 * page, and the page number runs on through the four cases: 1 to 4, 5 and 6, 7 to 11, and 12.
 */
#include "tests/game/game_test.h"

namespace fm {
namespace {

class Selection : public GameTest {
 protected:
  Selection() { desktop.adverts = false; }

  void openCase(int number, const ValueMap& stored = {}) {
    kill();
    // Seeded ahead of `stored`, so that a test can override it. Left false, the story would open
    // over the chapters.
    seed({{"StoryRead", true}});
    seed(stored);
    reachTitle();
    tap("start_mc");
    tap("case" + std::to_string(number));
  }
};

TEST_F(Selection, TellsTheStoryByItselfOnlyOnce) {
  openCase(1, {{"StoryRead", false}});
  EXPECT_FALSE(tappable("a1"));
  tap("Story.closeBtn");
  tap("Homebtn");
  tap("case1");
  EXPECT_FALSE(visible("Story"));
  EXPECT_EQ(saved("StoryRead"), true);
  tap("Storybtn");
  EXPECT_TRUE(visible("Story"));
}

TEST_F(Selection, PagesThroughAllSixtyChaptersAndWrapsWithinEachCase) {
  openCase(1);
  int chapter = 1;
  for (const auto& [number, pages] : {std::pair{1, 4}, {2, 2}, {3, 5}, {4, 1}}) {
    tap("Homebtn");
    tap("case" + std::to_string(number));
    const int first = frame("levels");
    for (int page = 0; page < pages; ++page) {
      for (int place = 0; place < 5; ++place, ++chapter) {
        const std::string cell = "a" + std::to_string(chapter);
        EXPECT_TRUE(tappable(cell)) << cell;
        EXPECT_EQ(frame(cell + ".nm1"), 2) << cell;
      }
      // The tap on the last page must lead back to the first, which the check after the loop
      // relies on. Case 4 has a single page and no buttons.
      if (pages > 1) tap("downbtns");
    }
    EXPECT_EQ(frame("levels"), first);
    EXPECT_EQ(visible("upbtns"), pages > 1);
    if (pages > 1) tap("upbtns");
    EXPECT_EQ(frame("levels"), first + pages - 1);
  }
}

// Chapter 27 is on page 6, which lies in case 2 and so beats the stored 5. Case 1 doesn't hold
// that page, so its stored 3 counts. Case 3 begins at page 7, so a stored 6 is raised to 7; 900 is
// lowered to 4, the end of case 1.
TEST_F(Selection, OpensOnThePageOfTheLastChapterOrElseTheStoredOne) {
  const struct {
    int lastEntryNo, caseNumber;
    const char* field;
    int stored, page;
  } kRows[] = {{0, 1, "TLevelSelectNO", 3, 1},
               {27, 2, "TLevelSelectNO1", 5, 6},
               {27, 1, "TLevelSelectNO", 3, 3},
               {27, 3, "TLevelSelectNO2", 6, 7},
               {-5, 1, "TLevelSelectNO", 900, 4}};
  for (const auto& row : kRows) {
    openCase(row.caseNumber, {{"lastEntryNo", row.lastEntryNo}, {row.field, row.stored}});
    EXPECT_EQ(frame("levels"), row.page);
    EXPECT_EQ(field(row.field), row.page);
  }
}

TEST_F(Selection, MarksTheNearestCaseForAStoredOneOutOfRange) {
  for (const auto& [stored, hand] :
       {std::pair{0, "Build1.hand"}, {INT32_MIN, "Build1.hand"}, {5, "Build4.hand"}}) {
    kill();
    seed({{"lastEnter", stored}, {"caseEnter", stored}});
    reachTitle();
    tap("start_mc");
    EXPECT_TRUE(visible(hand)) << stored;
  }
}

// Chapter n reads index n of the array, and its frame is one more than its stars: 5 gives frame 6,
// 3 gives frame 4. INT32_MIN and a text count as no stars, frame 1.
TEST_F(Selection, ShowsStarsCompletionAndTheLastChapterPlayed) {
  openCase(1, {{"StarArray", makeArray({"", 5, 3, INT32_MIN, INT32_MAX, "many"})},
               {"completed", makeRecord({{"Game1", true}, {"Game3", false}})},
               {"lastEntryNo", 2}});
  EXPECT_EQ(frame("a1.nm1"), 3);
  EXPECT_EQ(frame("a3.nm1"), 2);
  EXPECT_EQ(frame("a1.star"), 6);
  EXPECT_EQ(frame("a2.star"), 4);
  EXPECT_EQ(frame("a3.star"), 1);
  EXPECT_EQ(frame("a5.star"), 1);
  EXPECT_TRUE(visible("a2.cLevel"));
  EXPECT_FALSE(visible("a1.cLevel") || visible("nnm1") || visible("keycountff"));
}

// Chapter 30 is the last of case 2, so moving on to 31 must also change the case whose page is
// shown.
TEST_F(Selection, ContinueMovesOnFromACompletedChapterIntoItsCase) {
  seed({{"ssst", 30}, {"completed", makeRecord({{"Game30", true}})}, {"StoryRead", true}});
  reachTitle();
  tap("TitleContinueBtn");
  EXPECT_EQ(saved("ssst"), 31);
  untilVisible("Homebtn");
  tap("Homebtn");
  EXPECT_TRUE(tappable("a31"));
}

TEST_F(Selection, ListEachOpenChapterOnceHoweverOftenItIsOpened) {
  seed({{"arrWaitingRemove", makeArray({7, 7, 3, 7})}});
  std::vector<Value> lists;
  for (int start = 0; start < 3; ++start) {
    reachTitle();
    tap("start_mc");
    tap("Homebtn");
    lists.push_back(saved("arrWaitingRemove"));
  }
  EXPECT_EQ(lists.at(0).array()->items.size(), kChapterCount);
  // The stored 7, 7, 3, 7 shrinks to 7, 3 in order of first appearance, with the other chapters
  // after them.
  EXPECT_EQ(lists.at(0).array()->get(1), Value(3));
  EXPECT_THAT(lists, testing::Each(lists.at(0)));
}

TEST_F(Selection, ALockedChapterCostsKeysByItsPage) {
  openCase(1, {{"NewTotalKeyCount", 2}});
  // Cleared in the running game, since a start would fill a stored list up again. Turning the page
  // then draws chapters as locked.
  core().record.arrWaitingRemove->items.clear();
  tap("downbtns");
  EXPECT_TRUE(visible("a6.nnm1"));
  tap("a6");
  EXPECT_EQ(text("ktxt"), "3");
  EXPECT_FALSE(visible("cantUse_Panel.cbtn"));
  tap("cantUse_Panel.closeBtn");

  tap("upbtns");
  tap("a5");
  tap("cantUse_Panel.cbtn");
  EXPECT_EQ(screen(), "game page");
  // A chapter on the first page costs 2 keys, which the player has; one on the second costs 3, so
  // no button to pay was offered there.
  EXPECT_EQ(saved("NewTotalKeyCount"), 0);
  EXPECT_EQ(saved("arrWaitingRemove"), makeArray({5}));
}

}  // namespace
}  // namespace fm
