/*
 * Drives the game around its chapters: the start-up screens, the title's menus, and what happens
 * on the back key, in the background and on leaving. Tests act through taps, keys and virtual
 * time, then compare the screen, the stored record and the journal of sounds, links, shares and
 * analytics. Reading the journal for a kind also empties it, so a bare `journal(...)` call
 * discards what came before the step under test. Stored values outlast `stop`, `kill` and a new
 * start, which is how restarts are tested.
 */
#include "platform/desktop/file_storage.h"
#include "platform/desktop/folders.h"
#include "tests/game/game_test.h"
#include "tools/driver/chapter_one_player.h"

namespace fm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Kind = JournalEntry::Kind;

class StartUpSteps : public GameTest {};
class Menus : public GameTest {
 protected:
  // A name has at most ten characters, so ten backspaces clear whatever the field held.
  void typeName(const std::string& name) { type(std::string(10, '\b') + name); }
};
class LeavingAndPausing : public GameTest {
 protected:
  // Leaves the chapter at `view` with nothing lying over it, so that the next tap or key reaches
  // the chapter itself.
  void playInto(const std::string& view) {
    seed();
    reachTitle();
    player.enter();
    player.playToView(view);
    player.clearTheWay();
  }

  ChapterOnePlayer player{*this};
};

TEST_F(StartUpSteps, FollowOneAnotherAfterTheirDelays) {
  start();
  std::vector<std::pair<Screen, int>> entries;
  const Owner owner;
  core().screens.entering.connect(owner, [&](Screen screen) {
    // In tenths of a second, so 49 stands for 4.9 s after the start. The last three screens follow
    // within the same tenth.
    entries.emplace_back(screen, static_cast<int>(core().scheduler.now() / 100));
  });
  untilScreen("LangBg");
  const std::vector<std::pair<Screen, int>> expected = {
      {Screen::declaration, 49}, {Screen::purchase, 67},   {Screen::ganalytics, 77},
      {Screen::admob, 87},       {Screen::promote, 97},    {Screen::coremob, 107},
      {Screen::preloader, 117},  {Screen::Maintitle, 119}, {Screen::Title, 119},
      {Screen::LangBg, 119}};
  EXPECT_EQ(entries, expected);
  // The start itself counts: a first run already leaves 2 here.
  EXPECT_EQ(field("SessionNumber"), Value(2));
  EXPECT_THAT(journal(Kind::Sound), ElementsAre("intro", "bgSnd"));
}

TEST_F(StartUpSteps, LeaveRoomForTheBannerFromTheSecondRunAndKeepSilentWithMusicOff) {
  start();
  untilScreen("admob");
  EXPECT_EQ(frame("title"), 2);

  // Seeding 2 makes the next start count as a later run, whose title stands at frame 1 instead of
  // 2.
  seed({{"SessionNumber", 2}, {"bgsoundon", false}, {"LangPanelSaw", true}});
  journal(Kind::Sound);
  start();
  untilScreen("admob");
  EXPECT_EQ(frame("title"), 1);
  untilScreen("Title");
  EXPECT_THAT(journal(Kind::Sound), IsEmpty());
}

TEST_F(StartUpSteps, EndWithAMessageAndAWholeRecordWhenAPackageIsDamaged) {
  const FileStorage built(bundleFolder());
  MemoryStorage damaged;
  for (const char* name : {"app.pak", "GlimUI.pak", "EARNCOIN_panel.pak", "HSW_panel.pak"}) {
    damaged.write(name, built.read(name).value_or(""));
  }
  // One flipped bit is enough of a damage. `at` throws if the package could not be read or is too
  // short, so the test can't go on with an undamaged copy.
  damaged.files["HSW_panel.pak"].at(100) ^= 1;
  bundle = &damaged;
  seed({{"TotalHintCount", 77}});
  start();
  // Longer than the whole start-up, which takes about 12 s, so a start that went on in spite of
  // the damage would be noticed.
  wait(20'000);
  EXPECT_FALSE(running());
  EXPECT_THAT(system().failure.value_or(""), HasSubstr("HSW_panel.pak"));
  stop();
  // The failed start must leave the player's record as it was.
  EXPECT_EQ(saved("TotalHintCount"), Value(77));
}

TEST_F(Menus, KeepLanguageSettingsAndProfileOverARestart) {
  start();
  untilScreen("LangBg");
  closePopups();
  EXPECT_EQ(frame("l1"), 2);
  tap("l22");
  EXPECT_EQ(frame("l1"), 1);
  EXPECT_EQ(element("lang_btn").label(), "hindi");
  tap("Titlecontinue");
  closePopups();
  tap("setting_mc1");
  for (const char* button : {"btnMute", "btnMute1", "Glow_btn", "close_btn"}) tap(button);
  tap("profile_mc");
  typeName("Åsa雪");
  // Characters count, not bytes: the name has 4, which leaves 6 of 10, though it takes 7 bytes in
  // UTF-8.
  EXPECT_THAT(text("_txt1"), testing::EndsWith(" 6"));
  tap("n4");
  tap("ok_btn");

  // From here on, whatever is shown must come from the storage. Frame 2 of the three buttons means
  // switched off.
  kill();
  reachTitle();
  EXPECT_EQ(saved("Langstr"), Value(22));
  EXPECT_EQ(element("start_mc.txt").label(), "hindi");
  EXPECT_EQ(text("name_txt"), "Åsa雪");
  EXPECT_EQ(frame("profilemc.picture"), 4);
  journal(Kind::Sound);
  tap("setting_mc1");
  for (const char* button : {"btnMute", "btnMute1", "Glow_box"}) EXPECT_EQ(frame(button), 2);
  tap("btnMute");
  // Switching the music on again starts it at once, without a new visit to the title.
  EXPECT_THAT(journal(Kind::Sound), ElementsAre("bgSnd"));
  tap("LangBtn");
  EXPECT_EQ(frame("l22"), 2);
}

TEST_F(Menus, ProfileLimitsTheNameAndTakesItOnlyOnOk) {
  seed({{"nameStr", ""}, {"pictureNo", 2}});
  reachTitle();
  EXPECT_EQ(text("name_txt"), "Player0001");

  tap("profile_mc");
  // These 17 characters are cut after the tenth, in the middle of the second word, and none are
  // left to type.
  typeName("Ωμέγα Ωμέγα Ωμέγα");
  EXPECT_EQ(text("_txt"), "Ωμέγα Ωμέγ");
  EXPECT_THAT(text("_txt1"), testing::EndsWith(" 0"));
  tap("n5");
  // Closing drops both the name and the picture chosen with `n5`; only `ok_btn` would store them.
  tap("close_btn");
  closePopups();
  EXPECT_EQ(text("name_txt"), "Player0001");
  EXPECT_EQ(frame("profilemc.picture"), 2);

  tap("profile_mc");
  typeName("");
  EXPECT_THAT(text("_txt1"), testing::EndsWith(" 9"));
  tap("ok_btn");
  EXPECT_EQ(saved("nameStr"), Value("PLAYER0001"));
}

TEST_F(Menus, SurviveStoredChoicesThatAreOutOfRange) {
  seed({{"pictureNo", 1e300},
        {"Langstr", 99},
        {"str3", -7},
        {"Language", "elvish"},
        {"nameStr", "\xff\xfe far too long"}});
  reachTitle();
  tap("profile_mc");
  EXPECT_THAT(text("_txt1"), testing::EndsWith(" 0"));
  // The picture is thrown away. Drawing it is the point, as the stored name begins with bytes that
  // are not UTF-8 and must get through the text drawing too.
  shot("/dev/null", 400, 225);
  tap("ok_btn");
  closePopups();
  tap("setting_mc1");
  tap("LangBtn");
  EXPECT_EQ(frame("l1"), 2);
  EXPECT_EQ(element("lang_btn").label(), "english");
  tap("Titlecontinue");

  // Avatars run from 1 to 6. A number outside is moved to the nearer end, so 0 gives 1 and 7 gives
  // 6, and a text gives 1.
  for (const auto& [stored, avatar] : {std::pair<Value, int>{0, 1}, {7, 6}, {"owl", 1}}) {
    stop();
    seed({{"pictureNo", stored}});
    reachTitle();
    EXPECT_EQ(frame("profilemc.picture"), avatar);
  }
  // The odd settings must not keep a chapter from starting either.
  ChapterOnePlayer player(*this);
  player.enter();
  player.playToView("main2");
}

TEST_F(Menus, OnlyTheLinkThatWasConfirmedOpens) {
  seed();
  reachTitle();
  tap("mgs");
  tap("askpanel.no");
  tap("setting_mc1");
  tap("rate_mc");
  tap("close_btn");
  // Neither a refused question nor a closed rating panel may open its link, at once or later: the
  // exact list at the end would show a late one.
  EXPECT_THAT(journal(Kind::Link), IsEmpty());

  core().links.askFun("https://store.example/banner");
  tap("askpanel.yes");
  core().links.askFun("");
  tap("askpanel.yes");
  tap("mcFBShare");
  EXPECT_THAT(journal(Kind::Link), ElementsAre("https://store.example/banner",
                                               HasSubstr("/sharer/sharer.php?u=https%3A%2F%2F")));
}

TEST_F(Menus, TitleShowsContinueAndNewsOnceTheyAreEarned) {
  seed({{"LearderValue", 2}});
  reachTitle();
  for (const char* name : {"TitleContinueBtn", "newsbtn", "server_mc", "GotoMain", "coinrest"}) {
    EXPECT_FALSE(visible(name)) << name;
  }
  EXPECT_THAT(text("VerTxt"), testing::StartsWith("Rv" + settings.version + "-("));
  tap("share");
  EXPECT_THAT(journal(Kind::Share), ElementsAre("Try it now " + settings.text("storePage")));
  tap("start_mc");
  EXPECT_EQ(screen(), "MainLevel");

  stop();
  seed({{"LearderValue", 3}, {"ssst", 3}});
  reachTitle();
  EXPECT_TRUE(tappable("TitleContinueBtn"));
  EXPECT_TRUE(tappable("newsbtn.news"));
}

TEST_F(Menus, PrivacyPagesTurnAndReopenOnTheFirstEvenWhenClosedInMidSlide) {
  reachTitle();
  tap("setting_mc1");
  tap("privacy");
  EXPECT_FALSE(tappable("ct"));
  tap("nxt");
  // Closes the panel while the page is still sliding. The long wait after reopening gives a slide
  // that was not stopped the time to carry the first page away from x = 112.
  wait(200);
  tap("cls");
  tap("privacy");
  wait(1000);
  EXPECT_EQ(element("privacy.mc").x, 112);
  EXPECT_FALSE(visible("prev"));

  tap("nxt");
  untilVisible("prev");
  EXPECT_FALSE(visible("nxt"));
  tap("ct");
  EXPECT_THAT(journal(Kind::Link),
              ElementsAre("mailto:" + settings.text("supportAddress") +
                          "?cc=" + settings.text("supportCc") + "&subject=&body="));
}

TEST_F(Menus, DeveloperAidsLogResetAndRestart) {
  // Set before the start, since the title is built with or without these buttons.
  settings.set("developerAids", true);
  reachTitle();
  tap("developer_aids.btn");
  core().notifyurl.emit("one");
  core().notifyurl.emit("two");
  EXPECT_EQ(text("inftxt"), "one\ntwo\n");
  tap("coinrest");
  EXPECT_EQ(saved("TotalHintCount"), Value(0));
  tap("GotoMain");
  EXPECT_EQ(screen(), "Title");
  // The first start counted to 2 and the restart counts once more.
  EXPECT_EQ(field("SessionNumber"), Value(3));
}

TEST_F(LeavingAndPausing, BackKeyEndsTheAppUntilThePreloaderAndThenAsks) {
  start();
  untilScreen("coremob");
  back();
  EXPECT_FALSE(running());

  start();
  untilScreen("preloader");
  back();
  // Frame 1 asks about leaving the app, frame 2, inside a chapter, about going to the title.
  // Start-up runs on behind the panel.
  EXPECT_EQ(element("exit_panel")["mc"].frame(), 1);
  untilScreen("LangBg");
  tap("exit_panel.exit_btn");
  EXPECT_FALSE(running());

  reachTitle();
  core().links.askFun("https://store.example/");
  // Each press takes away one layer: first the question, then the popup that still covers
  // `start_mc`, and only the third brings the exit panel.
  back();
  EXPECT_FALSE(visible("askpanel"));
  EXPECT_FALSE(tappable("start_mc"));
  back();
  EXPECT_FALSE(visible("exit_panel"));
  back();
  tap("enter_inside");
  tap("setting_mc1");
  tap("Glow_btn");
  // This setting is not written when it is switched but on leaving, as the last check shows.
  EXPECT_NE(saved("glitter_on"), Value(false));
  back();
  tap("exit_panel.exit_btn");
  EXPECT_FALSE(running());
  EXPECT_EQ(saved("glitter_on"), Value(false));
}

TEST_F(LeavingAndPausing, ThePopupWaitsForThePlayerAndBringsTheMusicBack) {
  start();
  untilScreen("purchase");
  background();
  foreground();
  tap("continu");
  // The music belongs to the title, so coming back during start-up must not begin it early.
  EXPECT_THAT(journal(Kind::Sound), Not(Contains("bgSnd")));

  reachTitle();
  journal(Kind::Sound);
  background();
  EXPECT_EQ(saved("SessionNumber"), Value(2));
  EXPECT_EQ(core().stage.frameRate(), 0);
  foreground();
  // Frames run again before the player continues, because the popup itself has to be drawn and
  // tapped.
  EXPECT_EQ(core().stage.frameRate(), Stage::kFrameRate);
  wait(5000);
  EXPECT_FALSE(tappable("start_mc"));
  tap("continu");
  EXPECT_THAT(journal(Kind::Sound), ElementsAre("arrowsnd", "bgSnd"));
}

TEST_F(LeavingAndPausing, TheBackgroundFreezesAndFilesAChapterUntilContinue) {
  playInto("main2");
  wait(3000);
  background();
  // Read after the pause begins. The count must then stand still for 5 s in the background and for
  // 5 s more behind the popup.
  const int seconds = core().chapter->timeCount();
  EXPECT_EQ(core().stage.frameRate(), 0);
  EXPECT_EQ(saved("Game1", "File1to10.conf"), Value(core().chapter->record()));
  wait(5000);
  foreground();
  wait(5000);
  EXPECT_EQ(core().chapter->timeCount(), seconds);
  tap("continu");
  // The clock counts whole seconds; the extra half keeps the check away from the moment when it
  // ticks.
  wait(2500);
  EXPECT_EQ(core().chapter->timeCount(), seconds + 2);
  player.finish();

  journal(Kind::Sound);
  background();
  foreground();
  tap("continu");
  // After the completion its own piece returns, not the title's music.
  EXPECT_THAT(journal(Kind::Sound), ElementsAre("arrowsnd", "congg_1"));
}

TEST_F(LeavingAndPausing, TheExitPanelLeadsFromAChapterToTheTitle) {
  playInto("main2");
  back();
  EXPECT_EQ(element("exit_panel")["mc"].frame(), 2);
  tap("exit_panel.exit_btn");
  // The checks below need a running game, so the test ends here if the app was closed instead.
  ASSERT_TRUE(running());
  EXPECT_EQ(screen(), "Title");
  EXPECT_EQ(scene(), std::nullopt);
  closePopups();
  EXPECT_TRUE(tappable("TitleContinueBtn"));
}

TEST_F(LeavingAndPausing, AChapterComesBackInTheChosenLanguageTimeAfterTime) {
  playInto("main2");
  // Two changes in a row, as something left over from the first would show only in the second.
  // Each may log the language and nothing else, such as a new start of the chapter.
  for (const char* choice : {"l4", "l2"}) {
    app().gateway.langfun();
    journal(Kind::Analytics);
    tap(choice);
    tap("Titlecontinue");
    EXPECT_THAT(journal(Kind::Analytics), ElementsAre("LANGUAGE"));
    EXPECT_EQ(screen(), "LangBg");
    player.playToView("main2");
    EXPECT_FALSE(tappable("Titlecontinue"));
  }
  player.finish();
}

}  // namespace
}  // namespace fm
