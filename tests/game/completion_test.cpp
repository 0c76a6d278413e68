/*
 * Plays chapters to their end or leaves them, then checks what is booked in the main record, the
 * level files and the stored copies. `host` prepares a chapter and waits until it runs;
 * `finishAfter` lets its clock go on for a while and jumps to the completion. Level files hold ten
 * chapters each, so several tests also check that the neighbours' records and files stay as they
 * were.
 */
#include "platform/formats/amf3.h"
#include "tests/game/hosting_test.h"
#include "tools/driver/chapter_one_player.h"

namespace fm {
namespace {

using testing::Contains;

constexpr char kFirstFile[] = "File1to10.conf";

class Completing : public HostingTest {
 protected:
  // With its level-end reward claimed, so that no offer covers the panel.
  void host(int chapter) {
    // Chapters after the first need a stored copy before they can be visited.
    if (chapter > 1) storeCopy(chapter);
    // Sixty-one entries, so that the chapter number itself is a valid index up to 60.
    seed({{"_LevelBonusClaimed", makeArray(std::vector<Value>(61, 1))}});
    visit(chapter);
    untilHosted();
  }
  // The chapter's own way to its end is not what these tests are about.
  void finishAfter(int seconds) {
    player.clearTheWay();
    // The wait is counted from a running clock, so the final time is at least `seconds` and may be
    // slightly more.
    until([&] { return core().chapter->timeCount() > 0; });
    wait(1000.0 * seconds);
    core().chapter->gameMc().gotoAndStop("cong");
    wait(2000);
  }
  void fileRecord(const std::string& file, int chapter, const RecordPtr& record) {
    // Replaces the whole file with this one record, so it has to come before the app uses the
    // file.
    files.write(file, *encodeAmf3(makeRecord({{gameKey(chapter), record}})));
  }
  int savedStars(int chapter) const { return saved("StarArray").array()->get(chapter).toInt(); }

  ChapterOnePlayer player{*this};
};

TEST_F(Completing, NextAfterChapterOneBooksItAndLoadsChapterTwoWithItsRecordUntouched) {
  const RecordPtr underWay = makeRecord({{"kept", 5}});
  fileRecord(kFirstFile, 2, underWay);
  host(1);
  player.finish();
  EXPECT_EQ(text("levelNo"), "1");
  // The replay button takes no tap at first; it does after the 1.7 seconds waited below.
  EXPECT_FALSE(tappable("playagnbtn1"));
  EXPECT_EQ(saved("completed").record()->get("Game1"), true);
  EXPECT_EQ(saved("LearderValue"), 1);
  EXPECT_EQ(saved("tutorial"), true);
  EXPECT_EQ(savedStars(1), 5);
  EXPECT_THAT(analytics(), Contains("LEVEL_END").Times(1));
  wait(1700);
  EXPECT_TRUE(tappable("playagnbtn1"));

  tap("mcNext");
  EXPECT_EQ(screen(), "game page");
  EXPECT_EQ(saved("ssst"), 2);
  // Both chapters share one file: the finished one is emptied while the record under way next to
  // it stays.
  EXPECT_EQ(saved("Game1", kFirstFile), makeRecord());
  EXPECT_EQ(saved("Game2", kFirstFile), underWay);
  untilHosted();
  EXPECT_EQ(core().chapter.walkNO, 2);
}

TEST_F(Completing, NextAfterChapterTwentyShowsTheSecondCase) {
  host(20);
  finishAfter(0);
  tap("contactPage.btnClose");
  tap("mcNext");
  EXPECT_EQ(screen(), "MainLevel");
  EXPECT_TRUE(visible("Build2.hand"));
  EXPECT_FALSE(visible("Build1.hand"));
  EXPECT_EQ(saved("ssst"), 21);
  EXPECT_EQ(saved("lastEnter"), 2);
  EXPECT_EQ(saved("Game20", "File11to20.conf"), makeRecord());
  EXPECT_EQ(files.read("File21to30.conf"), "");
  // Gives a download time to start, as chapter 21 must not be fetched before the player picks it.
  wait(3000);
  EXPECT_EQ(timesRequested(primary(21)), 0);
}

TEST_F(Completing, ChapterSixtyHasNoNextAndContinueStaysThere) {
  host(60);
  finishAfter(0);
  EXPECT_TRUE(visible("contactPage"));
  EXPECT_FALSE(visible("mcNext"));
  reachTitle();
  tap("TitleContinueBtn");
  untilHosted();
  EXPECT_EQ(core().chapter.walkNO, 60);
}

TEST_F(Completing, TheNewestStarsCountUntilThereAreFive) {
  host(1);
  // Fewer stars replace more as long as five were never reached: 4 becomes 3, then 5, and the last
  // run, worth 4, leaves the 5 alone. The times keep well clear of the limits at 480 and 720
  // seconds.
  const std::pair<int, int> runs[] = {{500, 4}, {730, 3}, {0, 5}, {500, 5}};
  for (const auto& [seconds, stars] : runs) {
    finishAfter(seconds);
    EXPECT_EQ(savedStars(1), stars) << seconds;
    EXPECT_EQ(saved("LearderValue"), 1);
    tap("playagnbtn1");
    EXPECT_EQ(scene(), "main1");
  }
}

TEST_F(Completing, TheStripShowsTheNextOfElevenGamesAtEachCompletion) {
  // The strip's games are the first eleven of the catalog.
  const std::pair<int, const char*> cases[] = {
      {0, "lanternlane"}, {10, "runawaysledge"}, {11, "lanternlane"}};
  for (const auto& [stored, game] : cases) {
    kill();
    seed({{"fpromoint", stored}});
    host(1);
    finishAfter(0);
    // The stored number is that of the game shown last, so 0 leads to 1, 10 to 11, and 11 wraps
    // round to 1.
    const int shown = stored == 11 ? 1 : stored + 1;
    EXPECT_EQ(frame("promo1"), shown) << stored;
    EXPECT_EQ(field("fpromoint"), shown) << stored;
    journal(JournalEntry::Kind::Link);
    tap("promo1.btn1");
    EXPECT_THAT(journal(JournalEntry::Kind::Link), testing::ElementsAre(testing::EndsWith(game)))
        << stored;
  }
}

TEST_F(Completing, OnlyAPlayedChapterEarnsStarsAndTheReward) {
  for (const bool skipped : {true, false}) {
    kill();
    // Seeds by itself instead of calling `host`, which would mark the reward as claimed and keep
    // its panel from showing. `levelComplete` set to true stands for a skipped chapter.
    seed({{"levelComplete", skipped}, {"completed", makeRecord()}});
    visit(1);
    untilHosted();
    finishAfter(0);
    EXPECT_EQ(visible("Reward_Panel"), !skipped);
    EXPECT_EQ(visible("fgameCong.st1"), !skipped);
    // A skipped chapter may leave no star array at all, so its presence is tested before
    // `savedStars` reads from it.
    EXPECT_EQ(saved("StarArray").array() && savedStars(1) > 0, !skipped);
    EXPECT_EQ(saved("LearderValue"), 1);
    EXPECT_EQ(saved("levelComplete"), false);
  }
}

TEST_F(Completing, RetiresTheCopiesOfChaptersCompletedEarlier) {
  for (const int chapter : {3, 9}) storeCopy(chapter);
  // Chapter 3 is listed and completed earlier, so its copy goes. Chapter 4 is listed too but has
  // only just been finished, and 9 is not listed, so both stay.
  seed({{"DeleteCheckArray", makeArray({3, 4})}});
  host(4);
  finishAfter(0);
  EXPECT_FALSE(hasCopy(3));
  EXPECT_TRUE(hasCopy(4));
  EXPECT_TRUE(hasCopy(9));
}

TEST_F(Completing, LeavingFilesTheRunAndTheNextVisitResumesIt) {
  host(11);
  player.playToView("zoom2");
  back();
  tap("exit_btn");
  EXPECT_FALSE(scene());
  kill();
  visit(11);
  untilHosted();
  EXPECT_EQ(scene(), "zoom2");
  // Chapter 11 belongs to the second level file, so the first must not be written.
  EXPECT_EQ(files.read(kFirstFile), "");
}

TEST_F(Completing, ADamagedLevelFileIsKeptAndItsChaptersStartAfresh) {
  files.write(kFirstFile, "\x0a\x0b\x01 torn");
  host(1);
  // Going to the background writes the record, which must not cost the unreadable bytes: they are
  // kept under another name.
  background();
  EXPECT_EQ(files.read("File1to10.conf.damaged"), "\x0a\x0b\x01 torn");
  EXPECT_TRUE(saved("Game1", kFirstFile).record());

  start();
  untilScreen("Title");
  // This test never writes that file, and a missing file must not be taken for a damaged one.
  EXPECT_FALSE(files.exists("File11to20.conf.damaged"));
}

TEST_F(Completing, ALanguageChangeHandsTheChapterOverAgainAsOftenAsWanted) {
  host(1);
  player.playToView("zoom1");
  // Runs twice, because a handover that works once could still leave the chapter unable to be
  // handed over again.
  for (int change = 0; change < 2; ++change) {
    player.clearTheWay();
    app().gateway.langfun();
    EXPECT_FALSE(visible("gameMc"));
    tap("Titlecontinue");
    EXPECT_EQ(scene(), "start");
    tap("btnCon.btnContinue");
    EXPECT_EQ(scene(), "zoom1");
  }
}

TEST_F(Completing, TheReplayPanelLeavesTheChapterOnItsTitlePage) {
  host(1);
  player.playToView("zoom1");
  // Shows the panel directly, as the test is about its button and not about what opens it.
  present(core().display.layer(Layer::Popups)["ReplayPanel"]);
  tap("ReplayPanel.playagain");
  EXPECT_FALSE(visible("ReplayPanel"));
  EXPECT_EQ(scene(), "start");
  EXPECT_EQ(saved("Game1", kFirstFile), makeRecord());
}

}  // namespace
}  // namespace fm
