/*
 * Follows a chapter's package from a server, a stored copy or the app itself into play, and checks
 * what is shown, stored and requested when a step goes wrong. A test first arranges the site, the
 * files or the settings, then enters the chapter, and waits for either the hosted chapter or the
 * error display. From the error display it goes on through refresBtn or Homebtn. The number of
 * requests per address tells whether a package was downloaded again or taken from what was already
 * there.
 */
#include "tests/game/fake_services.h"
#include "tests/game/hosting_test.h"
#include "tests/game/sample_chapter.h"

namespace fm {
namespace {

using testing::Contains;
using testing::Not;
using Delivery = ServerFault::Delivery;

// The site has no package for this chapter until a test puts one there, so its primary address
// answers with a 404 by default.
constexpr int kChapter = 7;

class Loading : public HostingTest {
 protected:
  // txtInfo2 is the advice to check the connection, so this check does not fit a failure to store
  // the package; that test looks at its own texts.
  void expectErrorDisplay() {
    untilVisible("refresBtn");
    EXPECT_TRUE(visible("txtInfo1") && visible("txtInfo2") && tappable("Homebtn"));
    EXPECT_FALSE(visible("loadTxt"));
    EXPECT_FALSE(scene());
  }
  // The list has one element per chapter, so "2" becomes <L7>2</L7>. The text goes in as it is,
  // which lets a test list something that is no number.
  void listVersion(const std::string& version) {
    site.setFault("/androidassets2/LevelVersionCheck.xml",
                  {.body = "<any><L7>" + version + "</L7></any>"});
  }
};

TEST_F(Loading, TheSampleChapterIsDownloadedOnceAndThenNeedsNoServer) {
  visit(2);
  untilHosted();
  EXPECT_EQ(files.read(fileOf(2)), siteFile(primary(2)));
  EXPECT_THAT(analytics(), Contains("VOSK_GAME_SERVER"));
  finishSample(*this);
  EXPECT_EQ(saved("completed").record()->get("Game2"), true);

  // Without a server address, the second round can only come from the stored copy.
  server.clear();
  reachTitle();
  tap("start_mc");
  tap("case1");
  EXPECT_EQ(frame("a2.nm1"), 3);
  tap("a2");
  untilHosted();
  finishSample(*this);
  EXPECT_EQ(scene(), "cong");
  EXPECT_EQ(timesRequested(primary(2)), 1);
}

// One way for a download to fail. `answer` makes the server's reply out of the genuine package of
// the requested chapter and that of another one.
struct Failure {
  const char* name;
  ServerFault (*answer)(std::string genuine, std::string another);
  // How often the fallback must have been asked after the first try. Only a 404 from the primary
  // address leads there.
  int fallbackRequests = 0;
};
// The test names are made from this output, and GoogleTest accepts only letters, digits and
// underscores in them.
void PrintTo(const Failure& failure, std::ostream* stream) { *stream << failure.name; }

class FailedDownload : public Loading, public testing::WithParamInterface<Failure> {};

TEST_P(FailedDownload, ShowsTheErrorLeavesNoCopyAndCanBeLeftOrRetried) {
  site.setFault(primary(kChapter), GetParam().answer(packageOf(kChapter), packageOf(8)));
  visit(kChapter);
  expectErrorDisplay();
  EXPECT_FALSE(hasCopy(kChapter));
  // Five seconds without a further request show that nothing is retried until the player asks for
  // it.
  wait(5000);
  EXPECT_EQ(timesRequested(primary(kChapter)), 1);
  EXPECT_EQ(timesRequested(fallback(kChapter)), GetParam().fallbackRequests);

  tap("Homebtn");
  EXPECT_EQ(screen(), "selectionLevel");
  EXPECT_EQ(field("lastEntryNo"), 0);
  tap("downbtns");
  tap("a7");
  expectErrorDisplay();

  // The genuine package takes the place of the fault, so the retry gets it from the primary
  // address. In NotFoundTwice the fallback was asked but delivered nothing, so even there no
  // CLOUD_SERVER event may appear.
  offer(kChapter);
  tap("refresBtn");
  untilHosted();
  EXPECT_EQ(files.read(fileOf(kChapter)), packageOf(kChapter));
  EXPECT_THAT(analytics(), Not(Contains("CLOUD_SERVER")));
}

// The last row serves chapter 8 in place of 7: an intact package, but the wrong one, so being
// genuine is not enough.
const Failure kFailures[] = {
    {"ServerError", [](std::string, std::string) { return ServerFault{.status = 500}; }},
    {"NotFoundTwice", [](std::string, std::string) { return ServerFault{.status = 404}; }, 1},
    {"CutShort",
     [](std::string genuine, std::string) {
       return ServerFault{.body = genuine, .delivery = Delivery::CutShort};
     }},
    {"ChangedByte",
     [](std::string genuine, std::string) {
       // Flips one bit in the middle and keeps the length, so only a check of the content can
       // notice it.
       genuine[genuine.size() / 2] ^= 1;
       return ServerFault{.body = genuine};
     }},
    {"AnotherChapter", [](std::string, std::string other) { return ServerFault{.body = other}; }},
};
INSTANTIATE_TEST_SUITE_P(Loading, FailedDownload, testing::ValuesIn(kFailures),
                         testing::PrintToStringParamName());

TEST_F(Loading, WithoutAConnectionRetryWorksOnceTheServerIsThere) {
  // The server lives only inside this lambda. Its port is read from behind the last colon of the
  // address, and then it closes, so `server` names an address where nobody answers until `back`
  // opens the same port.
  const int port = [this] {
    const LocalServer gone(bundleFolder());
    server = gone.url();
    return std::stoi(server.substr(server.rfind(':') + 1));
  }();
  visit(kChapter);
  expectErrorDisplay();
  tap("refresBtn");
  expectErrorDisplay();
  EXPECT_FALSE(hasCopy(kChapter));
  tap("Homebtn");
  tap("downbtns");
  tap("a7");
  expectErrorDisplay();

  LocalServer back(bundleFolder(), port);
  back.setFault(primary(kChapter), {.body = packageOf(kChapter)});
  // The advice goes away by itself once the server can be reached, before any tap.
  untilHidden("txtInfo2");  // the advice to check the connection
  tap("refresBtn");
  untilHosted();
}

TEST_F(Loading, AsksTheFallbackServerAfterA404) {
  site.setFault(fallback(kChapter), {.body = packageOf(kChapter)});
  visit(kChapter);
  untilHosted();
  // Only the server that delivered the package is reported, not the one that answered with a 404.
  const auto events = analytics();
  EXPECT_THAT(events, Contains("CLOUD_SERVER"));
  EXPECT_THAT(events, Not(Contains("VOSK_GAME_SERVER")));
  EXPECT_EQ(saved("lastEntryNo"), kChapter);
}

TEST_F(Loading, HomeInMidDownloadAbandonsIt) {
  site.setFault(primary(kChapter), {.body = packageOf(kChapter), .delivery = Delivery::Stalled});
  visit(kChapter);
  // The stalled delivery leaves the bar near the middle. Home is still hidden after 1.5 seconds
  // and can be tapped 0.2 seconds later.
  wait(1500);
  EXPECT_FALSE(visible("Homebtn"));
  EXPECT_NEAR(frame("LoaderBar"), 50, 2);
  wait(200);
  tap("Homebtn");
  // With the fault lifted the download could go on, but five seconds later there is neither a
  // scene nor a copy: leaving has really ended it.
  site.liftFault(primary(kChapter));
  wait(5000);
  EXPECT_EQ(screen(), "selectionLevel");
  EXPECT_FALSE(scene());
  EXPECT_FALSE(hasCopy(kChapter));

  offer(kChapter);
  tap("downbtns");
  tap("a7");
  untilHosted();
}

TEST_F(Loading, TheSlowNoteShowsOnlyWhileAStoredCopyIsStillLoading) {
  storeCopy(kChapter);
  visit(kChapter);
  core().stage.setFrameRate(0);  // holds the load up
  // The note comes between 29 and 31 seconds after the visit began, and only because the load is
  // still held up.
  wait(29'000);
  EXPECT_FALSE(visible("weak"));
  wait(2000);
  EXPECT_TRUE(visible("weak"));
  core().stage.setFrameRate(Stage::kFrameRate);
  untilHosted();

  kill();
  // This copy fails at once. The error display is then already up, and the note must not join it,
  // however long the player waits.
  files.write(fileOf(kChapter), "no package");
  visit(kChapter);
  expectErrorDisplay();
  wait(31'000);
  EXPECT_FALSE(visible("weak"));
}

TEST_F(Loading, HomeDeletesACopyThatThisVisitHasDownloaded) {
  errorsExpected = true;
  // The package is signed, so it passes and is stored, but its script fails at once. Home deletes
  // it because this visit brought it; a copy that was there before the visit is kept, as a later
  // test shows.
  site.setFault(primary(kChapter),
                {.body = signedPackage("FM_7", {{"scripts/main.lua", "error()"}})});
  visit(kChapter);
  expectErrorDisplay();
  EXPECT_TRUE(hasCopy(kChapter));
  tap("Homebtn");
  EXPECT_FALSE(hasCopy(kChapter));
}

TEST_F(Loading, APackagedChapterThatCannotBeReadIsRetriedFromTheApp) {
  MemoryStorage lacking;
  // The app gets these packages but not the one of chapter 1, so it reaches the title and fails
  // only when the chapter is opened.
  for (const std::string name :
       {"app", "GlimUI", "EARNCOIN_panel", "HSW_panel", "LEVELS_panel", "TITLE_panel"}) {
    lacking.write(name + ".pak", builtFile("packages/" + name + ".pak"));
  }
  bundle = &lacking;
  visit(1);
  expectErrorDisplay();
  // The package now appears in the bundle. The retry has to look there again, without a request to
  // the server.
  lacking.write(fileOf(1), builtFile("packages/FM_1.pak"));
  tap("refresBtn");
  untilHosted();
  EXPECT_EQ(timesRequested(primary(1)), 0);
  // The app reads from `lacking` through `bundle`, so it has to end before this local goes out of
  // scope.
  kill();
}

TEST_F(Loading, TheBusyIndicatorOutlastsNeitherAScriptErrorNorItsChapter) {
  errorsExpected = true;
  files.write(fileOf(kChapter), sampleWithScript("FM_7", R"(
      function main1Handler() host.startanim() end
      function zoom1Handler() error("in mid-wait") end)"));
  visit(kChapter);
  untilHosted();
  EXPECT_FALSE(tappable("Menu"));
  EXPECT_TRUE(visible("LoaderAnim"));
  // The handler of zoom1 fails while the indicator is up, and the error takes it down.
  core().chapter->gameMc().gotoAndStop("zoom1");
  EXPECT_FALSE(visible("LoaderAnim"));

  // Left up, it comes down by itself, also after the exit panel was opened and closed over it.
  core().chapter->gameMc().gotoAndStop("main1");
  EXPECT_TRUE(visible("LoaderAnim"));
  back();
  tap("exit_panel.enter_inside");
  // The indicator lasts 30 seconds: it is still up after 29 and gone one second later, with an
  // error in the journal. The time spent in the exit panel does not start the count anew.
  wait(29'000);
  EXPECT_TRUE(visible("LoaderAnim"));
  wait(1'000);
  EXPECT_FALSE(visible("LoaderAnim"));
  EXPECT_THAT(journal(JournalEntry::Kind::Error), Contains(testing::HasSubstr("busy indicator")));

  // Going through zoom1 makes main1 a new arrival, so its handler runs again and the indicator is
  // up when the chapter is left.
  core().chapter->gameMc().gotoAndStop("zoom1");
  core().chapter->gameMc().gotoAndStop("main1");
  back();
  tap("exit_panel.exit_btn");
  EXPECT_TRUE(tappable("start_mc"));
}

// As on a full disk: the page blames the storage, not the connection, and the package that came is
// kept to be stored once there is room, without downloading it again.
TEST_F(Loading, ADownloadThatCannotBeStoredSaysSoAndIsStoredOnceThereIsRoom) {
  offer(kChapter);
  seed({{"ssst", kChapter}});
  reachTitle();
  // Set only now, since seed() has to write its record first.
  files.readOnly = true;
  tap("TitleContinueBtn");
  for (int retries = 0; retries < 3; ++retries) {
    untilVisible("refresBtn");
    EXPECT_TRUE(visible("txtInfo1") && visible("txtStorage")) << retries;
    EXPECT_FALSE(visible("txtInfo2")) << "the connection is blamed";
    EXPECT_EQ(
        text("txtStorage"),
        "There is no room on this device to store the chapter. Free some space and try again.");
    wait(5000);
    tap("refresBtn");
  }
  files.readOnly = false;
  untilVisible("refresBtn");
  tap("refresBtn");
  untilHosted();
  EXPECT_EQ(files.read(fileOf(kChapter)), packageOf(kChapter));
  // The three failed retries and the one that succeeds all use the package of a single download.
  EXPECT_EQ(timesRequested(primary(kChapter)), 1);
}

TEST_F(Loading, ADamagedCopyIsDeletedAndRetryDownloadsIt) {
  // Dropping the first byte damages the copy. It has to be deleted, or the retry would meet it
  // again and not ask the server.
  files.write(fileOf(kChapter), packageOf(kChapter).substr(1));
  offer(kChapter);
  visit(kChapter);
  expectErrorDisplay();
  EXPECT_FALSE(hasCopy(kChapter));
  tap("refresBtn");
  untilHosted();
}

TEST_F(Loading, AGenuinePackageThatDoesNotRunIsKeptAndRetriedWithoutADownload) {
  errorsExpected = true;
  files.write(fileOf(kChapter), signedPackage("FM_7", {{"scripts/main.lua", "error()"}}));
  visit(kChapter);
  expectErrorDisplay();
  tap("refresBtn");
  expectErrorDisplay();
  tap("Homebtn");
  EXPECT_TRUE(hasCopy(kChapter));
  EXPECT_EQ(timesRequested(primary(kChapter)), 0);
}

TEST_F(Loading, AStoredChapterNumberOutOfRangeEndsInTheErrorDisplay) {
  // One number below the range, one just past it, and the largest that an int32_t holds, which
  // would overflow if anything were added to it. Afterwards the selection opens at its near end:
  // a1 for -3, a56 for the other two.
  for (const int chapter : {-3, 61, INT32_MAX}) {
    kill();
    visit(chapter);
    expectErrorDisplay();
    tap("Homebtn");
    EXPECT_TRUE(tappable(chapter < 0 ? "a1" : "a56"));
  }
}

TEST_F(Loading, OnlyAHigherListedVersionRetiresACopyAndTheDownloadCatchesUp) {
  storeCopy(kChapter);
  seed();
  // The version counts as 1 here, so a listed "1" is not higher, and the empty text and "soon" are
  // no numbers.
  for (const char* harmless : {"1", "", "soon"}) {
    listVersion(harmless);
    reachTitle();
    EXPECT_TRUE(hasCopy(kChapter)) << harmless;
  }
  listVersion("2");
  reachTitle();
  EXPECT_FALSE(hasCopy(kChapter));
  // Deleting the copy does not touch the stored version. It moves to 2 only with the download,
  // after which the same list no longer retires the new copy.
  EXPECT_EQ(field("L7"), 1);

  stop();
  offer(kChapter);
  visit(kChapter);
  untilHosted();
  EXPECT_EQ(saved("L7"), 2);
  reachTitle();
  EXPECT_TRUE(hasCopy(kChapter));
}

// A version that a stored one cannot hold as it was listed is a bad answer: it retires no copy
// and is never stored, so that the next good version still brings the chapter anew.
TEST_F(Loading, AListedVersionPastWhatIsStoredIsRefusedAndTheNextGoodOneFetched) {
  offer(kChapter);
  seed();
  listVersion("1e300");
  visit(kChapter);
  untilHosted();
  EXPECT_EQ(field("L7"), 1);
  // 2147483648 and -2147483649 lie one step outside the 32-bit range, 1e300 lies far outside, and
  // 2.5 is not whole.
  for (const char* bad : {"1e300", "2147483648", "-2147483649", "2.5"}) {
    listVersion(bad);
    reachTitle();
    EXPECT_TRUE(hasCopy(kChapter)) << bad;
  }
  listVersion("5");
  reachTitle();
  EXPECT_FALSE(hasCopy(kChapter));
  stop();
  visit(kChapter);
  untilHosted();
  EXPECT_EQ(saved("L7"), 5);
}

TEST_F(Loading, WaitsForTheAdvertAndStartsOneLoadWhateverIsReported) {
  FakeAdverts adverts;
  adverts.ready = true;
  replaceServices = FakeServices{.adverts = &adverts};
  // The server error ends each load in the error display after one request, so the requests count
  // the loads.
  site.setFault(primary(kChapter), {.status = 500});
  visit(kChapter);
  wait(3000);
  EXPECT_EQ(adverts.shows, 1);
  EXPECT_EQ(timesRequested(primary(kChapter)), 0);

  // Two reports in a row about the same advert must start one load, not two.
  adverts.reported.emit(AdvertNetwork::Report::InterstitialShowFailed);
  adverts.reported.emit(AdvertNetwork::Report::InterstitialLoadFailed);
  expectErrorDisplay();
  tap("refresBtn");
  // The retry showed a second advert, and closing it starts the second load. That makes two shows
  // and two requests in all.
  adverts.reported.emit(AdvertNetwork::Report::InterstitialClosed);
  expectErrorDisplay();
  EXPECT_EQ(adverts.shows, 2);
  EXPECT_EQ(timesRequested(primary(kChapter)), 2);
  // The app still holds a pointer to `adverts`, a local of this test, and must be ended before it
  // is destroyed.
  kill();
}

TEST_F(Loading, AChapterThatArrivesInTheBackgroundWaitsForThePlayer) {
  files.write(fileOf(2), siteFile(primary(2)));
  visit(2);
  background();
  wait(60000);
  ASSERT_TRUE(scene());
  // The chapter has loaded during the minute in the background, but its time stands at 0. After
  // the return, 2.5 seconds count as 2, so neither the minute nor the started second is included.
  EXPECT_EQ(core().chapter->timeCount(), 0);
  foreground();
  tap("popupMc.continu");
  wait(2500);
  EXPECT_EQ(core().chapter->timeCount(), 2);
  finishSample(*this);
}

TEST_F(Loading, TheDeveloperSwitchFetchesEvenChapterOneFromATestServer) {
  settings.set("developerAids", true);
  site.setFault("/Frostmere/file/FM_1.pak", {.body = packageOf(1)});
  seed({{"ssst", 1}});
  reachTitle();
  // Three presses lead to the test server whose path begins with /Frostmere/. Chapter 1 otherwise
  // comes with the app and needs no request.
  for (int press = 0; press < 3; ++press) tap("server_mc");
  tap("TitleContinueBtn");
  untilHosted();
  EXPECT_TRUE(hasCopy(1));
  EXPECT_THAT(text("inftxt"), testing::HasSubstr("/Frostmere/file/FM_1.pak\nHTTP status 200\n"));
}

TEST_F(Loading, APrefetchStoresTheChapterWithoutDisturbingTheOneInPlay) {
  offer(kChapter);
  offer(kChapter + 1);
  visit(1);
  untilHosted();
  ChapterPackages& packages = app().progress.packages;
  // The first call asks for chapter 8. Changing nssst to 7 and calling again replaces that
  // prefetch, so chapter 8 must leave no copy.
  packages.nssst = kChapter + 1;
  packages.DownloadnextlevelFile();
  packages.nssst = kChapter;
  // Calling again and again while the download runs must not start another.
  for (int call = 0; call < 300; ++call) packages.DownloadnextlevelFile();
  wait(3000);
  EXPECT_TRUE(hasCopy(kChapter));
  EXPECT_EQ(timesRequested(primary(kChapter)), 1) << "never twice at once";
  EXPECT_FALSE(hasCopy(kChapter + 1)) << "only the latest prefetch runs";
  // One LEVEL_START, from entering chapter 1, shows that the prefetched chapter was stored but not
  // started.
  EXPECT_THAT(analytics(), Contains("LEVEL_START").Times(1));
}

}  // namespace
}  // namespace fm
