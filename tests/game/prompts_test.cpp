/*
 * Checks the prompts for a rating, feedback and a store review, and that notices can be dismissed.
 * The fixture starts the app with a fake store that records its calls; tests then call the prompts
 * directly and look at panels, links and saved values.
 */
#include "tests/game/fake_services.h"
#include "tests/game/game_test.h"

namespace fm {
namespace {

class PromptsTest : public GameTest {
 protected:
  // The fake must be in place before reachTitle starts the app with its services.
  PromptsTest() {
    replaceServices = FakeServices{.store = &store};
    seed();
    reachTitle();
  }
  // The app holds a pointer to store, so it has to end before that member is destroyed.
  ~PromptsTest() override { kill(); }

  // Asked for anew at each use, since a restart within a test replaces the app and its services.
  RatingPrompt& rating() const { return app().services.rating; }

  FakeStore store;
};

// A first count of 12 shows no panel and uses up the chance, so 8 shows none either.
TEST_F(PromptsTest, TheFirstCountIsTheOnlyChanceOfARating) {
  rating().RateStrategy(12);
  rating().RateStrategy(8);
  EXPECT_FALSE(visible("RatingPanel"));
}

TEST_F(PromptsTest, AGoodRatingLeadsToTheStore) {
  rating().RateStrategy(4);
  tap("stars.s4");
  EXPECT_EQ(frame("stars.s1"), 2);
  // A tap on the fourth star lights the stars up to it and leaves the fifth dark.
  EXPECT_EQ(frame("stars.s5"), 1);
  wait(150);
  tap("playRate.yes_btn");
  EXPECT_THAT(journal(JournalEntry::Kind::Link),
              testing::ElementsAre(testing::StartsWith(settings.text("storePage"))));
  EXPECT_EQ(saved("starRating"), Value(5));
  EXPECT_EQ(saved("Rate_Now"), Value(true));
}

// Three stars ask for feedback instead of opening the store. The restart leaves that unanswered,
// so the next count emits askFeed and shows no rating panel.
TEST_F(PromptsTest, APoorRatingLeftOpenAsksForFeedbackNextTime) {
  rating().RateStrategy(4);
  tap("stars.s3");
  wait(150);
  EXPECT_TRUE(visible("initRate.en_txt4"));
  reachTitle();
  const Owner owner;
  bool asked = false;
  rating().askFeed.connect(owner, [&] { asked = true; });
  rating().RateStrategy(8);
  // Lets pending work run before the signal is checked.
  wait(0);
  EXPECT_FALSE(visible("RatingPanel"));
  EXPECT_TRUE(asked);
  EXPECT_EQ(saved("starRating"), Value(0));
}

TEST_F(PromptsTest, OnlyYesAsksTheStoreForAReview) {
  // Drops calls made during the start, so that only the answers count.
  store.calls.clear();
  for (const char* answer : {"ratemepanel.no", "ratemepanel.yes"}) {
    rating().ratemepopfun();
    tap(answer);
    EXPECT_FALSE(visible("ratemepanel"));
  }
  EXPECT_THAT(store.calls, testing::ElementsAre("review"));
  EXPECT_EQ(field("ratemeshowyes"), Value(true));
}

TEST_F(PromptsTest, NoticesGoAway) {
  const Notices& notices = app().services.notices;
  for (const ElementPtr& notice :
       {notices.SpinnerNotice, notices.TwoTextNotice, notices.ServerNotConnectedNotice}) {
    present(*notice);
    tap(notice->name + ".btnClose");
    EXPECT_FALSE(notice->visible) << notice->name;
  }
  // This notice is not closed by a tap: it goes away when its animation has played.
  present(*notices.consentrtpopup);
  element("ConsentNoticeAnimation").play();
  untilHidden("consentrtpopup");
}

}  // namespace
}  // namespace fm
