/*
 * Plays the app for its coins: what hints, skips, videos, rewards and gifts take from or add to
 * TotalHintCount, and that none is charged or paid twice. Many tests seed a chapter and a balance
 * through `play`, then tap through the panels. `coins` reads the running app while `saved` reads
 * the file, so an expectation on `saved` also proves the write. The time tests set the clock or
 * the server's answer before a start.
 */
#include "tests/game/sample_chapter.h"
#include "tests/game/served_test.h"
#include "tools/driver/chapter_one_player.h"

namespace fm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;
using Kind = JournalEntry::Kind;

class EconomyTest : public ServedTest {
 protected:
  int coins() const { return field("TotalHintCount").toInt(); }

  // Emptying the files makes `seed` begin from its default record; the app is stopped first so
  // that it cannot write into them afterwards. `merge` leaves the keys that `stored` already has,
  // so an entry there would win over the chapter and the balance.
  void play(int chapter, int balance, ValueMap stored = {}) {
    stop();
    files.files.clear();
    stored.merge(ValueMap{{"ssst", chapter}, {"TotalHintCount", balance}});
    seed(stored);
    reachTitle();
    resume();
  }
  void resume() {
    tap("TitleContinueBtn");
    untilVisible("advert.close");
    tap("advert.close");
    until([this] { return scene().has_value(); });
    wait(500);
  }
  void atTheChest(int balance, const ValueMap& stored = {}) {
    play(2, balance, stored);
    tap("zoom1");
  }
  // Closed after the default 5500 ms a video pays; the tests pass 1000 for one that is given up
  // and pays nothing.
  void watchVideo(const char* button, double milliseconds = 5500) {
    tap(button);
    untilVisible("advert");
    wait(milliseconds);
    tap("advert.close");
    wait(100);
  }
  void askForChapterSkip() {
    tap("Menu");
    tap("Levelskip");
  }
};

// 1 coin less the first hint is 0, and the second tap on the same hint takes nothing. After obj1
// the hint is a new one: the video lifts 0 to 1 but shows no hint, and the next tap spends it, so
// index 2 of SpentCount ends at 2.
TEST_F(EconomyTest, AHintCostsTheLastCoinOnceAndMustBeAskedAgainAfterAVideo) {
  play(2, 1);
  tap("Bghint");
  tap("Bghint");
  EXPECT_EQ(saved("TotalHintCount"), 0);
  tap("obj1");
  wait(800);
  tap("Bghint");
  tap("mcHintPuzzle.btnConfirm");
  watchVideo("mcWatchVideo");
  EXPECT_FALSE(visible("mcEarnCoins"));
  EXPECT_FALSE(visible("FreeZoomHintpath_mc"));
  EXPECT_EQ(coins(), 1);
  tap("Bghint");
  EXPECT_TRUE(visible("FreeZoomHintpath_mc"));
  EXPECT_EQ(saved("ZSarrShownHint"), makeArray({"22702", "22703"}));
  EXPECT_EQ(field("SpentCount").array()->get(2), 2);
}

// The skip costs 2, so 5 becomes 3 in the running app while the file cannot change. Once writes
// work again, the balance and the puzzle's record must both be stored by the time `stop` returns.
TEST_F(EconomyTest, AHelpIsGivenWhileWritesFailAndTheNextWritesCatchUp) {
  atTheChest(5);
  files.readOnly = true;
  tap("btnskip");
  tap("mcSkipPuzzle.btnConfirm");
  background();
  foreground();
  EXPECT_EQ(coins(), 3);
  EXPECT_EQ(record("puzzle2"), 1);

  files.readOnly = false;
  stop();
  EXPECT_EQ(saved("TotalHintCount"), 3);
  EXPECT_EQ(saved("Game2", "File1to10.conf").record()->get("puzzle2"), 1);
}

// 0 + 1 + 0 + 1 makes the 2 coins that the skip costs. The panel comes back by itself after the
// last video, and confirming returns the balance to 0.
TEST_F(EconomyTest, AShortPuzzleSkipComesBackOnceTheVideosCoverIt) {
  atTheChest(0);
  tap("btnskip");
  watchVideo("mcWatchVideo");
  watchVideo("mcWatchVideo", 1000);
  EXPECT_EQ(coins(), 1) << "an abandoned video pays nothing";
  watchVideo("mcWatchVideo");
  EXPECT_EQ(text("mcSkipPuzzle.num"), "2");
  tap("mcSkipPuzzle.btnConfirm");
  EXPECT_EQ(saved("TotalHintCount"), 0);
  EXPECT_EQ(record("puzzle2"), 1);
  EXPECT_EQ(field("SpentCount").array()->get(2), 5);
  EXPECT_THAT(journal(Kind::Analytics), Contains("PUZZLESKIPCOINS_SPENT"));
}

// One video covers the price of 1, so the balance is back at 0 afterwards. On the second visit the
// panel stands on frame 3 and opens the link again without a charge, hence two links in the
// journal.
TEST_F(EconomyTest, AShortPuzzleVideoIsGrantedAtOnceAndFreeAfterwards) {
  atTheChest(0);
  tap("btnvideo");
  watchVideo("mcWatchVideo");
  tap("askpanel.yes");  // granted by the advert, not by a tap
  tap("btnvideo");
  EXPECT_EQ(frame("mcVideoPuzzle"), 3);
  tap("mcVideoPuzzle.btnConfirm");
  EXPECT_THAT(journal(Kind::Link), ElementsAre(EndsWith("/chest"), EndsWith("/chest")));
  EXPECT_EQ(saved("TotalHintCount"), 0);
}

// The tick is stored although the panel is closed without a purchase. The next tap on btnskip then
// takes the 2 coins with no panel to confirm.
TEST_F(EconomyTest, TheTickedBoxChargesLaterSkipsWithoutAsking) {
  atTheChest(2);
  tap("btnskip");
  tap("chk_box");
  tap("mcSkipPuzzle.btnClose");
  EXPECT_EQ(coins(), 2);
  EXPECT_EQ(saved("dontshow_skipvar"), true);
  tap("btnskip");
  EXPECT_EQ(coins(), 0);
}

TEST_F(EconomyTest, AWalkthroughIsBoughtOnce) {
  play(2, 1);
  tap("walk_btn");
  watchVideo("mcWatchVideo");
  // 1 coin and 1 from the video pay the price of 2 on view 1; view 3 is the walkthrough already
  // bought. `journal` empties what it returns, so each round sees just its own link.
  for (const int view : {1, 3}) {
    EXPECT_EQ(frame("mcWalkthrough"), view);
    tap("mcWalkthrough.btnConfirm");
    EXPECT_THAT(journal(Kind::Link), ElementsAre(EndsWith("/frostmere/2")));
    EXPECT_EQ(saved("TotalHintCount"), 0);
    tap("walk_btn");
  }
}

TEST_F(EconomyTest, ASkippedChapterCostsFiveAndEarnsNothing) {
  play(2, 4);
  askForChapterSkip();
  tap("mcSkiplevel.btnConfirm");
  watchVideo("mcWatchVideo");
  EXPECT_EQ(frame("mcSkiplevel"), 1);
  tap("mcSkiplevel.btnConfirm");
  wait(2000);
  EXPECT_EQ(scene(), "cong");
  EXPECT_EQ(saved("TotalHintCount"), 0);
  EXPECT_EQ(field("StarArray").array()->get(2), 0);
  EXPECT_FALSE(visible("Reward_Panel"));
}

// Two helps are begun and left: the puzzle video, which 1 coin would pay for, and the chapter
// skip, which 5 would. Reaching 1 and then 1 + 4 = 5 coins must not set either off.
TEST_F(EconomyTest, AHelpThatWasGivenUpIsNeverChargedLater) {
  atTheChest(0);
  tap("btnvideo");
  tap("mcEarnCoins.btnClose");
  askForChapterSkip();
  watchVideo("mcSkiplevel.btnConfirm1");
  EXPECT_EQ(coins(), 1);

  tap("mcSkiplevel.btnConfirm");
  back();
  tap("exit_btn");
  tap("start_mc");
  tap("mcearn");
  for (int video = 0; video < 4; ++video) watchVideo("mcWatchVideo");
  EXPECT_EQ(coins(), 5);
  EXPECT_FALSE(visible("mcSkiplevel"));
  EXPECT_THAT(journal(Kind::Link), IsEmpty());
}

// A SpentCount of 23 for chapter 2 gives a reward of 4. The exit comes straight after the video,
// so the payment must not depend on the panel staying open.
TEST_F(EconomyTest, TheLevelEndRewardIsPaidOnceWhateverFollowsItsVideo) {
  play(2, 0, {{"SpentCount", makeArray({"", 0, 23})}});
  finishSample(*this);
  wait(1500);
  EXPECT_EQ(text("bgcoin.ctxt"), "4");
  watchVideo("Reward_Panel.claim", 1000);
  EXPECT_EQ(coins(), 0);
  watchVideo("Reward_Panel.claim");
  back();
  tap("exit_btn");
  wait(5000);
  EXPECT_FALSE(visible("Reward_Panel"));
  EXPECT_EQ(saved("TotalHintCount"), 4);

  stop();
  // This adds to the stored record, where `play` would have wiped it and with it what tells that
  // the reward was paid.
  seed({{"completed", makeRecord()}});
  reachTitle();
  resume();
  finishSample(*this);
  wait(1500);
  EXPECT_FALSE(visible("Reward_Panel"));
}

TEST_F(EconomyTest, ClosingAClaimedRewardEarlyStillHandsThePromotionBack) {
  play(2, 0);
  finishSample(*this);
  wait(1500);
  watchVideo("Reward_Panel.claim");
  tap("btnclose");
  EXPECT_EQ(coins(), 2);
  EXPECT_TRUE(visible("promo_mc.exit_promo"));
}

TEST_F(EconomyTest, TheLevelEndRewardHeadsEachSlotWithItsOwnCategory) {
  play(2, 0, {{"promocategory", 1}});
  finishSample(*this);
  wait(1500);
  ASSERT_TRUE(visible("Reward_Panel.promo_mc.exit_promo"));
  ASSERT_TRUE(visible("Reward_Panel.promo_mc1.exit_promo"));
  EXPECT_EQ(frame("Reward_Panel.promo_mc.pro_heading"), 2);
  EXPECT_EQ(frame("Reward_Panel.promo_mc1.pro_heading"), 1);
}

TEST_F(EconomyTest, ChapterOnesStarPaysOnceForGood) {
  play(1, 0);
  ChapterOnePlayer player(*this);
  player.playToView("main2");
  player.clearTheWay();
  tap("gameMc.star");
  EXPECT_EQ(saved("TotalHintCount"), 1);
  reachTitle();
  resume();
  EXPECT_EQ(scene(), "main2");
  EXPECT_FALSE(visible("gameMc.star"));
}

// The device's clock stands in 1970, as a dead battery leaves it.
TEST_F(EconomyTest, TheDailyGiftFollowsTheServersTime) {
  constexpr char kTime[] = "/korvelplay/GetDate1.php";
  epochAtStart = 1'000'000;
  site.setFault(kTime, {.body = "1800000000"});
  reachTitle();
  EXPECT_EQ(coins(), 11);
  // Each row is a new start on the same record, counted from the 1800000000 of the first start.
  // 86400 seconds more is a day exactly and not enough; 86401 is, and the white space around it
  // does no harm. The last row can be due only if the answers before it left the stored time
  // alone.
  const std::pair<ServerFault, bool> answers[] = {{{500}, false},
                                                  {{.body = "tomorrow"}, false},
                                                  {{.body = "1800086400"}, false},
                                                  {{.body = " 1800086401\n"}, true}};
  for (const auto& [answer, due] : answers) {
    site.setFault(kTime, answer);
    startToTitle();
    wait(100);
    EXPECT_EQ(visible("Daily_Gift"), due) << answer.body.value_or("an error");
    if (!due) {
      EXPECT_GT(field("DailyDate").toInt(), 0) << "the date is stamped at once";
    }
  }
  watchVideo("c11", 1000);
  EXPECT_FALSE(visible("Daily_Gift.btnClose"));
  watchVideo("c11");
  EXPECT_EQ(saved("TotalHintCount"), 14);
  EXPECT_FALSE(visible("c1"));

  server.clear();
  startToTitle();
  wait(100);
  EXPECT_FALSE(visible("Daily_Gift")) << "offline";
}

TEST_F(EconomyTest, HoweverFarOffTheDevicesClockIsTheServersTimeDecidesTheGift) {
  constexpr double kDay = 86400;
  const std::int64_t now = *epochAtStart;
  for (const double off : {-367 * kDay, 367 * kDay, -20 * 365.25 * kDay}) {
    stop();
    epochAtStart = now + static_cast<std::int64_t>(off * 1000);
    seed({{"gift_opened_server_Time", static_cast<double>(now) / 1000 - 2 * kDay}});
    site.setFault("/korvelplay/GetDate1.php", {.body = std::to_string(now / 1000)});
    startToTitle();
    wait(100);
    EXPECT_TRUE(visible("Daily_Gift")) << off / kDay << " days off";
  }
}

TEST_F(EconomyTest, AnAnswerThatIsNoTimeOfNowIsIgnoredAndAStoredFutureIsForgotten) {
  constexpr char kTime[] = "/korvelplay/GetDate1.php";
  const double now = static_cast<double>(*epochAtStart) / 1000;
  const double twoDaysAgo = now - 2 * 86400;
  const auto startWith = [&](const std::string& answer, const ValueMap& stored) {
    stop();
    seed(stored);
    site.setFault(kTime, {.body = answer});
    startToTitle();
    wait(100);
  };
  // Each answer gets two starts. With the last gift two days old a valid time would bring a new
  // one, so none showing means that the answer was ignored. With gift_Timer_checked set the gift
  // shows anyway, and the stored time must not have taken the answer over. The last answer holds
  // the right second and fails on its trailing text.
  for (const char* answer : {"1e300", "99999999999", "", "-5", "1000", "0x6a00", "1766577600 s"}) {
    startWith(answer, {{"gift_opened_server_Time", twoDaysAgo}});
    EXPECT_FALSE(visible("Daily_Gift")) << '"' << answer << "\" decides nothing";
    startWith(answer, {{"gift_Timer_checked", true}});
    EXPECT_TRUE(visible("Daily_Gift"));
    EXPECT_EQ(field("gift_opened_server_Time"), Value(twoDaysAgo)) << '"' << answer << "\" is kept";
  }
  startWith(std::to_string(static_cast<long>(now)), {{"gift_opened_server_Time", 99999999999.0}});
  EXPECT_TRUE(visible("Daily_Gift"));
  EXPECT_EQ(field("gift_opened_server_Time"), Value(now));
}

TEST_F(EconomyTest, AnAchievementIsAnnouncedListedAndClaimedOnce) {
  play(2, 0);
  hangSampleBells(*this);
  tap("achieveMsg1.share");
  tap("btnClose1");
  reachTitle();
  EXPECT_TRUE(visible("blink"));
  tap("Achievemc");
  for (int page = 1; page < 7; ++page) tap("Btn2");
  tap("fmc13");
  tap("fmc14");
  EXPECT_EQ(saved("TotalHintCount"), 2);
  tap("close_btn");
  EXPECT_FALSE(visible("blink"));
}

TEST_F(EconomyTest, AllAchievementsCanBeEarnedThroughTheOfferedNames) {
  // main1Handler jumps straight to cong, so the chapter is over as soon as it begins. `id == 7 and
  // 5 or 1` calls number 7 five times and the others once. Number 5 is left out, so the full 15
  // needs the app to award it by itself.
  constexpr char kScript[] = R"(
      function congHandler()
        host.ReplyUseCount = host.ReplyUseCount + 1
        host.TimeChecker()
        for id = 1, 15 do
          for _ = 1, id == 7 and 5 or 1 do
            if id ~= 5 then host["AchievementFun" .. id]() end
          end
        end
      end
      function main1Handler() gameMc:gotoAndStop("cong") end)";
  const auto earned = [this] { return std::ssize(saved("Arr_achieveFin").array()->items); };
  // Chapter 9 breaks the run that 5 began, and 39 is the third of the next one.
  for (const auto& [chapter, total] :
       {std::pair{5, 9}, {9, 11}, {37, 11}, {38, 11}, {39, 14}, {56, 15}}) {
    stop();
    const std::string name = "FM_" + std::to_string(chapter);
    storage->write(name + ".pak", sampleWithScript(name, kScript));
    seed({{"ssst", chapter}});
    reachTitle();
    resume();
    EXPECT_EQ(earned(), total) << "after chapter " << chapter;
  }
  stop();
  reachTitle();
  tap("Achievemc");
  for (int id = 1; id <= 15; ++id) {
    tap("fmc" + std::to_string(id));
    tap("btnClose1");
    // Two entries stand on a page, so the list moves on after 2, 4 and so on up to 14, and 15 is
    // on the eighth page.
    if (id % 2 == 0) tap("Btn2");
  }
  EXPECT_EQ(saved("TotalHintCount"), 40);
}

TEST_F(EconomyTest, TheGiftBoxAndTheLevelBonusPayOnceWhenOpened) {
  seed({{"RewardStance", 2}, {"ssst", 7}});
  reachTitle();
  EXPECT_EQ(text("Nxt_Reward_txt"), "4");
  app().economy.giftBox.open();
  wait(2000);
  watchVideo("BonusBox.watchAD");
  EXPECT_EQ(coins(), 12);
  // Both claims are tapped twice, so a second payment would show in the sum: 12 before the box is
  // claimed, 17 at the end.
  tap("clm");
  tap("clm");
  untilHidden("BonusBox");
  app().economy.levelBonus.open();
  tap("levelBonus.claim");
  tap("levelBonus.claim");
  untilHidden("levelBonus");
  EXPECT_EQ(saved("TotalHintCount"), 17);
  EXPECT_EQ(saved("_LevelBonusClaimed").array()->get(7), 1);
}

}  // namespace
}  // namespace fm
