/*
 * Runs the app against a site whose answers a test can replace with site.setFault, and checks what
 * its promotions show, store, report and open. A typical test seeds stored values, sets the
 * answers, starts the app, taps, then reads the journal, fields and elements. Reading one kind of
 * journal entry also takes it away, so each check sees what came since the last one; some calls to
 * journal serve just to drop earlier entries. Stored values and files outlive a restart, so
 * calling openGift again plays the next run of the same player.
 */
#include "platform/script/sandbox.h"
#include "services/analytics_events.h"
#include "shell/offered_names.h"
#include "tests/game/served_test.h"

namespace fm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using Kind = JournalEntry::Kind;

constexpr char kRewardFeed[] = "/android/Rewardpromotion.xml";
constexpr char kRewardFile[] = "/android/Reward_promo.pak";
// Asked for when kRewardFile answers 404, and not after other failures.
constexpr char kRewardFallback[] = "/korvelplay/moregamesflash/android/Reward_promo.pak";
constexpr char kExitFeed[] = "/android/Exitpromotion.xml";
constexpr char kExitFile[] = "/android/Exit_promo.pak";
constexpr char kCampaignFeed[] = "/externaloffers/multipleoffers/newGamePromotion.xml";
// Under this path the site has the icon's package; the same bytes also stand in the tests for the
// popup's package, which has a path of its own.
constexpr char kPopupFile[] = "/externaloffers/multipleoffers/newGamepromotionsize1new.pak";

class PromotionTest : public ServedTest {
 protected:
  // Starts with a daily gift due, whose panel has both slots.
  void openGift(ValueMap stored = {}) {
    // The app has to be down while values are seeded, so that the start below reads them. What
    // earlier runs stored stays, including downloaded packages and their versions.
    stop();
    stored["gift_Timer_checked"] = true;
    seed(stored);
    startToTitle();
  }
  // Frame 2 holds the downloaded package. Otherwise the slot shows its offline content, whose
  // Gplay_btn leads to the store.
  bool rewardSlotOnline() const { return frame("Daily_Gift.promo_mc1") == 2; }
  void announceReward(int version) {
    site.setFault(kRewardFeed,
                  {.body = "<p><Rewardpromo_version id='" + std::to_string(version) + "'/></p>"});
  }
  // Serves an exit package with the sample's art and `script`.
  void serveExit(const std::string& script) {
    // The real package lends its art, so that elements named by the script or by a tap exist. The
    // changed content then needs a signature of its own, which signedPackage gives it.
    const PackagePtr genuine =
        openPackage("Exit_promo", siteFile(kExitFile), settings.packagePublicKey);
    site.setFault(kExitFeed, {.body = "<p><Exitpromo_version id='3'/></p>"});
    site.setFault(kExitFile,
                  {.body = signedPackage(
                       "Exit_promo",
                       {{"symbols/main.json", genuine->archive().read("symbols/main.json").value()},
                        {"scripts/main.lua", script}})});
  }
};

// Asks for its link in every frame from the moment it is shown, and counts the frames.
constexpr char kNaggingExit[] = R"(
  local function again()
    host.Latest_promo_count = host.Latest_promo_count + 1
    host.Gplay_btn_clicked_Latest("https://store.example/nagging")
    delay(1, again)
  end
  function getAccessToPromotion() again() end)";

// The script asks in every frame, so the test can tell the end of the question from the end of the
// script: a no ends the first only, while hiding the panel ends both.
TEST_F(PromotionTest, APackageAsksOneQuestionAndEndsWithThePanelThatShowsIt) {
  errorsExpected = true;
  serveExit(kNaggingExit);
  openGift();
  const auto frames = [this] { return field("Latest_promo_count").toInt(); };
  // More than one frame has asked before the answer, so the no meets a script that is already
  // repeating itself.
  EXPECT_GT(frames(), 1);
  tap("askpanel.no");
  wait(2000);
  EXPECT_FALSE(visible("askpanel")) << "it asked again after the player's no";
  // The counter is raised by the script itself, so its growth proves that the delays still run
  // after the no.
  EXPECT_GT(frames(), 20) << "the no ended more than the question";

  openGift();
  EXPECT_TRUE(visible("askpanel")) << "shown anew, it may ask again";
  // Hides the panel directly, without a tap on a close button, so the script must end with the
  // panel's visibility and not with some handler of a button.
  element("Daily_Gift").visible = false;
  // Gives the hiding time to take effect before the count is taken; a frame counted later would
  // fail the comparison below.
  wait(100);
  const int counted = frames();
  wait(2000);
  EXPECT_FALSE(visible("askpanel")) << "the question outlived the panel";
  EXPECT_EQ(frames(), counted) << "its delays outlived the panel";
  tap("start_mc");
  wait(2000);
  EXPECT_EQ(frames(), counted);
  // The question was never answered with yes, so hundreds of requests from the script have opened
  // nothing.
  EXPECT_THAT(journal(Kind::Link), testing::IsEmpty());
}

// The feed's version is compared with the stored one. The first gift downloads version 2, the
// second finds 2 again and uses the stored copy, and 3 then causes a new download.
TEST_F(PromotionTest, APackageIsFetchedOnlyForAHigherVersion) {
  openGift();
  EXPECT_TRUE(rewardSlotOnline());
  openGift();
  EXPECT_TRUE(rewardSlotOnline());
  EXPECT_EQ(timesRequested(kRewardFile), 1);

  announceReward(3);
  site.setFault(kRewardFile, {404});
  // The fallback serves the same bytes as before, yet 3 is stored below: the version kept is the
  // one that the feed announced, not something read from the package.
  site.setFault(kRewardFallback, {.body = siteFile(kRewardFile)});
  openGift();
  EXPECT_TRUE(rewardSlotOnline());
  EXPECT_EQ(timesRequested(kRewardFallback), 1);
  EXPECT_EQ(field("RewardPromotion_version"), 3);
}

// A version may be stored only together with its package. If 3 were kept after a failed download,
// the next run would see nothing newer and never try again.
TEST_F(PromotionTest, ABadDownloadLeavesTheGoodCopyAndItsVersion) {
  openGift();
  announceReward(3);
  std::string damaged = siteFile(kRewardFile);
  // One flipped bit is enough for the package to be refused.
  damaged[100] ^= 1;
  // The last case is an undamaged package under the wrong name: a good signature alone does not
  // let the exit package into the reward slot.
  for (const ServerFault& fault : {ServerFault{.body = damaged}, ServerFault{404}, ServerFault{500},
                                   ServerFault{.body = siteFile("/android/Exit_promo.pak")}}) {
    site.setFault(kRewardFile, fault);
    openGift();
    EXPECT_EQ(storage->read("Reward_promo.pak"), siteFile(kRewardFile));
    // Still 2 while the feed says 3, so each round of the loop tries the download afresh and meets
    // its own fault.
    EXPECT_EQ(field("RewardPromotion_version"), 2);
  }
  EXPECT_EQ(timesRequested(kRewardFallback), 1) << "only a 404 leads to the fallback";
}

TEST_F(PromotionTest, ABadFeedOrScriptLeavesTheSlotOffline) {
  errorsExpected = true;
  int version = 2;
  // The three scripts fail in different ways: while loading, by never returning from the entry
  // function, and by writing a host value that a package may not change.
  for (const char* script :
       {"error('at once')", "function getAccessToPromotion() while true do end end",
        "function getAccessToPromotion() host.TotalHintCount = 99 end"}) {
    // The version must rise in each round (3, 4, 5), or the app would keep the package of the
    // round before and the new script would never run.
    announceReward(++version);
    site.setFault(kRewardFile,
                  {.body = signedPackage("Reward_promo", {{"symbols/main.json", "{}"},
                                                          {"scripts/main.lua", script}})});
    openGift();
    EXPECT_FALSE(rewardSlotOnline()) << script;
    EXPECT_EQ(field("TotalHintCount"), 10);
  }
  // The feed breaks off inside a tag, so it cannot be parsed.
  site.setFault(kRewardFeed, {.body = "<p><Rewardpromo_version"});
  openGift();
  tap("promo_mc1.Gplay_btn");
  EXPECT_THAT(journal(Kind::Link), ElementsAre(EndsWith("sandsofwinter")));
  EXPECT_THAT(journal(Kind::Analytics), Contains("OFFLINE_PROMO"));
  closePopups();
  // After all the failures the title still has to take a tap on its start button.
  tap("start_mc");
}

// Its content turns work away in every frame, as a bound of it would: it leaves its slot to the
// store button for the rest of the run, and the next run shows it again.
TEST_F(PromotionTest, APackagePastItsBoundsForGoodLeavesItsSlotForTheRun) {
  errorsExpected = true;
  openGift();
  ASSERT_TRUE(rewardSlotOnline());
  const PackagePtr package = element("promo_mc1.Reward_promo").package();
  const Owner bounds;
  // Marks the package as overrun again in every frame, since a single mark would not show a
  // lasting overrun.
  runtime().stage.enterFrame.connect(bounds, [package] { package->load().overran = true; });
  // The overrun has to last for kHeldFor before the package is stopped; the extra 200 ms leave
  // room for the slot to change.
  wait(FrameWatch::kHeldFor + 200);
  EXPECT_FALSE(rewardSlotOnline());
  EXPECT_THAT(journal(Kind::Error), ElementsAre(HasSubstr("Reward_promo was stopped")));
  tap("promo_mc1.Gplay_btn");
  EXPECT_THAT(journal(Kind::Link), ElementsAre(EndsWith("sandsofwinter")));

  openGift();
  EXPECT_TRUE(rewardSlotOnline());
}

// Each row is shown once and then tapped under seven contexts. With category 1 and the fourth
// flag, for example, the event must be CONG_PROMO; with its first flag none is sent, but the link
// still opens.
TEST_F(PromotionTest, ATapOnAPackageIsReportedByItsContext) {
  // The category that the exit package shows chooses its callback; 0 is the reward package.
  const std::pair<int, std::array<const char*, 7>> rows[] = {
      {2,
       {"DAILYREWARD_PROMO", "LEVELENDREWARD_PROMO", "CONG_PROMO", "PAUSE_PROMO",
        "DEACTIVATE_PROMO", "EXIT_PROMO", ""}},
      {3,
       {"DAILYREWARD_PROMO", "LEVELENDREWARD_PROMO", "CONG_PROMO", "PAUSE_PROMO",
        "DEACTIVATE_PROMO", "EXIT_PROMO", ""}},
      {4,
       {"DAILYREWARD_PROMO", "LEVELENDREWARD_PROMO", "CONG_PROMO", "PAUSE_PROMO",
        "DEACTIVATE_PROMO", "EXIT_PROMO", ""}},
      {1, {"", "", "CONG_PROMO", "CONG_PROMO", "CONG_PROMO", "CONG_PROMO", ""}},
      {0,
       {"DAILYREWARD_PROMO", "LEVELENDREWARD_PROMO", "CONG_PROMO", "CONG_PROMO", "CONG_PROMO",
        "CONG_PROMO", ""}}};
  openGift();
  // The reference belongs to the running app, so nothing in the loop may restart it.
  PromoSlots& slots = app().promotions.slots;
  for (const auto& [category, events] : rows) {
    wait(1000);  // taps come faster here than the budget of analytics events allows
    slots.context = {};
    core().record.promocategory.set(category);
    // Shows the exit package again, so that it picks up the category just set.
    slots.Pause_promo_init2(element("Daily_Gift"));
    for (std::size_t flag = 0; flag < events.size(); ++flag) {
      // Flags 0 to 5 set one member each. At 6 all the comparisons are false, which gives the
      // empty context and the last column of the table.
      slots.context = {flag == 0, flag == 1, flag == 2, flag == 3, flag == 4, flag == 5};
      // Drops events from showing the package, so that sent holds those of the tap alone.
      journal(Kind::Analytics);
      tap(category == 0 ? "Reward_promo.offer" : "Exit_promo.offer");
      const std::vector<std::string> sent = journal(Kind::Analytics);
      // An empty string in the table means that no event was sent at all.
      EXPECT_EQ(sent.empty() ? "" : sent.at(0), events.at(flag)) << category << ", flag " << flag;
      EXPECT_EQ(journal(Kind::Link).size(), 1);
    }
  }
}

// Both floods make 5000 calls. Without a tap they may raise one question, whose yes opens one
// link; within a tap the first call opens its link at once and the others are refused.
TEST_F(PromotionTest, APackageLeavesTheAppOnlyOnATapOncePerTapAndSendsABudgetOfEvents) {
  errorsExpected = true;
  const PackagePtr genuine =
      openPackage("Reward_promo", siteFile(kRewardFile), settings.packagePublicKey);
  announceReward(3);
  site.setFault(kRewardFile,
                {.body = signedPackage(
                     "Reward_promo",
                     {{"symbols/main.json", genuine->archive().read("symbols/main.json").value()},
                      {"scripts/main.lua", R"(
                          local function flood(link)
                            for _ = 1, 5000 do host.RewardGplay_btn_clicked_Newrelease(link) end
                          end
                          function getAccessToPromotion()
                            root:gotoAndStop(1)
                            root.offer:on("click", function() flood("https://store.example/t") end)
                            flood("https://store.example/untapped")
                          end)"}})});
  openGift();
  EXPECT_THAT(journal(Kind::Link), testing::IsEmpty());
  // The flood ran while the panel opened, so the events of that second stay within the budget
  // however many calls were made.
  EXPECT_LE(journal(Kind::Analytics).size(), AnalyticsEvents::kEventsPerSecond);
  tap("askpanel.yes");
  EXPECT_THAT(journal(Kind::Link), ElementsAre("https://store.example/untapped"));

  // Lets the budget of events fill up again, so that the tap's burst can be measured against a
  // whole one.
  wait(1000);
  tap("Reward_promo.offer");
  EXPECT_THAT(journal(Kind::Link), ElementsAre("https://store.example/t"));
  EXPECT_EQ(journal(Kind::Analytics).size(), AnalyticsEvents::kEventsPerSecond);
  // The tap itself was the player's consent, so no question follows it.
  EXPECT_FALSE(visible("askpanel"));
  EXPECT_THAT(
      journal(Kind::Error),
      ElementsAre(HasSubstr("analytics"), HasSubstr("store.example/t"), HasSubstr("analytics")))
      << "one for each burst of events, one for the links of the tap";
}

// The loop would make a million calls. Each opening is charged to the package, so the script is
// stopped long before its end and run returns false.
TEST_F(PromotionTest, OpenersCalledInStormsOpenOneThingAndCostThePackage) {
  errorsExpected = true;
  reachTitle();
  const struct {
    const char* opener;
    const char* panel;  // in its layer
  } cases[] = {
      {"support_btnFun", "contactPage"}, {"share_btnFun", nullptr}, {"coinPanel", nullptr}};
  for (const auto& [opener, panel] : cases) {
    const std::string script =
        "calls = 0 for i = 1, 1e6 do host." + std::string(opener) + "() calls = calls + 1 end";
    Sandbox sandbox(core().stage, openPackage("FM_9", sampleWithScript("FM_9", script),
                                              settings.packagePublicKey));
    // The names must be offered before the script runs, since its first line already calls one
    // through host.
    offerNames(sandbox, app());
    EXPECT_FALSE(sandbox.run()) << opener;
    wait(100);
    // Calls are counted after they return, so this bounds the openings that went through: a
    // million divided by the price of one.
    EXPECT_LE(sandbox.global("calls").number(), 1e6 / kOpeningCost) << opener;
    if (panel) {
      EXPECT_TRUE(visible(panel)) << opener;
      // Visibility alone would not reveal a second panel stacked on the first, so the children
      // with that name are counted too.
      const Element& layer = *element(panel).parent();
      EXPECT_EQ(
          std::ranges::count(layer.children(), std::string(panel), &ElementPtr::element_type::name),
          1);
      element(panel).visible = false;
    }
  }
  EXPECT_THAT(journal(Kind::Link), testing::IsEmpty());
}

// Each call of slotShown is a new start, and the values below are the frames seen on successive
// starts: 5 and 6 follow the stored 4.
TEST_F(PromotionTest, TheBannerMovesOnEachStartAndBeginsAgainAfterAChange) {
  const auto slotShown = [this] {
    start();
    untilScreen("admob");
    // 0 stands for a start without a banner.
    return visible("newRelease") ? frame("newRelease") : 0;
  };
  seed({{"SessionNumber", 2}, {"LastShownPromo", 4}});
  EXPECT_EQ(slotShown(), 5);
  tap("newRelease");
  tap("askpanel.yes");
  EXPECT_THAT(journal(Kind::Link), ElementsAre(EndsWith("thealchemist")));
  EXPECT_EQ(slotShown(), 6);
  // The start that finds the damaged copy shows no banner; the one after it has a good copy again.
  storage->write("NewlyReleased-Land1.pak", "damaged");
  EXPECT_EQ(slotShown(), 0);
  EXPECT_EQ(slotShown(), 2);
  site.setFault("/assets/NewReleaseAlert.xml", {.body = "<r><Changed id='10'/></r>"});
  EXPECT_EQ(slotShown(), 1);
  EXPECT_EQ(slotShown(), 4);
  // Six starts make three requests, so a start does not by itself cause a download.
  EXPECT_EQ(timesRequested("/assets/NewlyReleased-Land1.pak"), 3);
}

// The banner's script sets a delay of 20 seconds and raises an error when it fires. The banner is
// gone by the title, and the wait there passes the moment at which the delay would have fired.
TEST_F(PromotionTest, TheBannersScriptEndsWithItsShowing) {
  errorsExpected = true;
  constexpr char kFile[] = "/assets/NewlyReleased-Land1.pak";
  const PackagePtr genuine =
      openPackage("NewlyReleased-Land1", siteFile(kFile), settings.packagePublicKey);
  site.setFault(kFile,
                {.body = signedPackage(
                     "NewlyReleased-Land1",
                     {{"symbols/main.json", genuine->archive().read("symbols/main.json").value()},
                      {"scripts/main.lua", "delay(20000, function() error('outlived') end)"}})});
  seed({{"SessionNumber", 2}});
  start();
  untilScreen("admob");
  ASSERT_TRUE(visible("newRelease"));
  untilScreen("Title");
  wait(20'000);
  EXPECT_THAT(journal(Kind::Error), Not(Contains(HasSubstr("outlived"))));
}

// Each row lays its stored values over a common base, calls one handler once, and tells whether
// the popup appears and how many downloads are reported. Rows with equal values and different
// handlers show where the rules part: five reminders bring the popup on quitting, but not at the
// start or on day 2.
TEST_F(PromotionTest, EachHandlerOfTheCampaignFeedAppliesItsOwnRules) {
  using Campaign = NewGameCampaign;
  const struct {
    const char* what;
    void (Campaign::*handler)();
    ValueMap stored;
    bool popup;
    int downloads = 0;
  } cases[] = {
      {"start: never", &Campaign::newGamePromotion1, {{"remind_me", 5}}, false},
      {"quit: too few reminders", &Campaign::newGamePromotion, {{"remind_me", 4}}, false},
      {"quit: five reminders", &Campaign::newGamePromotion, {{"remind_me", 5}}, true},
      {"quit: a new campaign resets them",
       &Campaign::newGamePromotion,
       {{"remind_me", 5}, {"ChangeIdNewCheck", "0"}},
       false},
      {"new", &Campaign::newGamePromotionNew, {}, true},
      {"new: declined", &Campaign::newGamePromotionNew, {{"dont_showN", true}}, false},
      {"new: unanswered means later", &Campaign::newGamePromotionNew, {{"promoshowed", 1}}, false},
      {"new: a newer package comes first",
       &Campaign::newGamePromotionNew,
       {{"FullPromotion", 0}},
       false,
       1},
      {"day 1: a new player", &Campaign::newgamepromotionday1, {}, false},
      {"day 1: a new app version",
       &Campaign::newgamepromotionday1,
       {{"LearderValue", 3}, {"dont_showN", true}},
       true},
      {"day 1: that version again",
       &Campaign::newgamepromotionday1,
       {{"LearderValue", 3}, {"dont_showN", true}, {"lastVer", 99}},
       false},
      {"day 2: five reminders", &Campaign::newgamepromotionday2, {{"remind_me", 5}}, false},
      {"day 2: inside the gap",
       &Campaign::newgamepromotionday2,
       {{"remindLater", true}, {"SessionCheckFull", 10}, {"SessionNumber", 11}},
       false},
      {"day 2: after the gap",
       &Campaign::newgamepromotionday2,
       {{"remindLater", true}, {"SessionCheckFull", 10}, {"SessionNumber", 12}},
       true},
  };
  for (const auto& [what, handler, stored, popup, downloads] : cases) {
    stop();
    // Replaces all the files, so nothing stored by the row before can leak into this one.
    files.files = {{"newGamepromotionsize1new.pak", siteFile(kPopupFile)}};
    // The base is a player who has the popup's package and already knows campaign 1. A row's own
    // values are seeded after it and win, as with FullPromotion 0 or ChangeIdNewCheck "0".
    seed({{"PromotionDownloaded", 1}, {"FullPromotion", 1}, {"ChangeIdNewCheck", "1"}});
    seed(stored);
    reachTitle();
    // Drops the events of the start, so that the count below covers the handler alone.
    journal(Kind::Analytics);
    (app().promotions.campaign.*handler)();
    wait(100);
    EXPECT_EQ(visible("dont_mc"), popup) << what;
    EXPECT_EQ(std::ranges::count(journal(Kind::Analytics), "CLOUD_SERVER"), downloads) << what;
  }
}

// However often chapters call the campaign, one feed request is in flight at a time, and each
// package comes once: the popup's for its version, the icon's for its campaign.
TEST_F(PromotionTest, CallsOfTheCampaignShareOneRequestAndEachPackageComesOnce) {
  constexpr char kFullPromotion[] = "/korvelplay/ingamepromotion/newGamepromotionsize1new.pak";
  site.setFault(kFullPromotion, {.body = siteFile(kPopupFile)});
  seed({{"FullPromotion", 0}, {"LearderValue", 3}});
  reachTitle();
  // The start may already have asked for the feed, so requests are counted from here.
  const long feedsAtStart = timesRequested(kCampaignFeed);
  NewGameCampaign& campaign = app().promotions.campaign;
  // 3000 calls in a round add one request. The second round adds another, which shows that a
  // finished request does not block later ones.
  for (int round = 1; round <= 2; ++round) {
    for (int call = 0; call < 1000; ++call) {
      campaign.newGamePromotionNew();
      campaign.newgamepromotionday1();
      campaign.newgamepromotionday2();
    }
    wait(2000);
    EXPECT_EQ(timesRequested(kCampaignFeed), feedsAtStart + round);
  }
  // Counted over both rounds: the second reading of the feed finds both packages already there.
  EXPECT_EQ(timesRequested(kFullPromotion), 1);
  EXPECT_EQ(timesRequested(kPopupFile), 1) << "the icon";
  EXPECT_EQ(field("FullPromotion"), 1);
  EXPECT_TRUE(campaign.iconmc());
}

// Asking to be reminded raises the badge and counts one reminder; following the popup's link takes
// the badge away by the next run.
TEST_F(PromotionTest, ThePopupsAnswersDecideTheBadge) {
  storage->write("newGamepromotionsize1new.pak", siteFile(kPopupFile));
  seed({{"PromotionDownloaded", 1}, {"FullPromotion", 1}, {"LearderValue", 3}});
  reachTitle();
  app().promotions.campaign.newGamePromotionNew();
  untilVisible("remind_mc");
  tap("remind_mc");
  wait(2000);
  EXPECT_EQ(field("remind_me"), 1);
  EXPECT_TRUE(visible("exm"));

  // A reminder holds the popup back for some sessions, so a few runs must pass before it can come
  // again.
  for (int run = 0; run < 3; ++run) reachTitle();
  app().promotions.campaign.newGamePromotionNew();
  wait(1000);
  tap("newReleaseButton_mc.newReleaseButton");
  EXPECT_THAT(journal(Kind::Link), ElementsAre(EndsWith("&from=popup")));
  reachTitle();
  EXPECT_FALSE(visible("exm"));
}

// The first bar starts one row before its end: three taps open the next-to-last game, then the
// last one twice. The second bar already stands on its last row, so 13 stays 13.
TEST_F(PromotionTest, TheNewsBarsMoveOnAndStopAtTheirLastRow) {
  seed({{"LearderValue", 3}, {"fpromonews1", 18}, {"fpromonews2", 13}});
  reachTitle();
  tap("newsbtn.news");
  EXPECT_FALSE(visible("newupdate"));
  for (const char* bar : {"gamebar1.N1", "gamebar1.N1", "gamebar1.N1", "gamebar2.N1", "gamebar.N1"})
    tap(bar);
  EXPECT_THAT(journal(Kind::Link), ElementsAre(EndsWith("thepainteddoor"), EndsWith("wrenhollow"),
                                               EndsWith("wrenhollow"), EndsWith("thepainteddoor"),
                                               EndsWith("&from=news")));
  EXPECT_EQ(field("fpromonews2"), 13);
  EXPECT_TRUE(visible("newupdate"));
  EXPECT_FALSE(visible("exm"));
}

// The campaign's id is this app's own, and a game does not advertise itself. The rest of the news
// panel must still work.
TEST_F(PromotionTest, ACampaignForThisAppHasNoIcon) {
  site.setFault(kCampaignFeed, {.body = "<c><NewGameLaunch id='YES'/><PromoID id='" +
                                        settings.MyAirID() + "'/></c>"});
  seed({{"LearderValue", 3}});
  reachTitle();
  tap("newsbtn.news");
  EXPECT_FALSE(visible("gamebar"));
  EXPECT_TRUE(tappable("reach.mailkorvel"));
}

// A game's name far longer than any text, in a feed that nobody signs, is not laid out at all.
TEST_F(PromotionTest, ACampaignGameNameLongerThanAnyTextShowsNone) {
  std::string feed = siteFile(kCampaignFeed);
  const std::string name = "Wrenhollow";
  // The name must occur in the served feed: without it find returns npos and replace throws.
  feed.replace(feed.find(name), name.size(), std::string(900'000, 'W'));
  site.setFault(kCampaignFeed, {.body = feed});
  seed({{"LearderValue", 3}});
  reachTitle();
  tap("newsbtn.news");
  // The bar stays and only its title is left empty, so one unusable text does not cost the
  // campaign its place.
  EXPECT_TRUE(visible("gamebar"));
  EXPECT_EQ(text("gamebar.title"), "");
}

// Seven taps give five links, in the order of the taps: start_mc and btnClose open none.
TEST_F(GameTest, TheTilesAndTheTwoGamePanelOpenTheirGames) {
  seed();
  reachTitle();
  for (const char* path : {"start_mc", "tile1", "tile2", "tile3"}) tap(path);
  back();
  for (const char* path : {"twoGames.b1", "twoGames.b2", "twoGames.btnClose"}) tap(path);
  EXPECT_THAT(journal(Kind::Link),
              ElementsAre(EndsWith("gingerstreet"), EndsWith("tindrummer"),
                          EndsWith("thelostletter"), EndsWith("thinice"), EndsWith("teaatfive")));
  EXPECT_FALSE(visible("twoGames"));
  // The closed panel must no longer cover the title's buttons.
  EXPECT_TRUE(tappable("exit_btn"));
}

// The whole link is compared, since a raw space or line break would make it invalid: spaces have
// to arrive as %20 and line ends as %0A. The device's details are empty here.
TEST_F(GameTest, TheSupportMailIsAValidLink) {
  seed();
  reachTitle();
  tap("setting_mc1");
  tap("Contact_Us");
  tap("mailkorvel");
  EXPECT_THAT(
      journal(Kind::Link),
      ElementsAre(
          "mailto:support@frostmere.example?cc=team@frostmere.example,feedback@korvel.example"
          "&subject=Regarding%20Issue/Feedback&body=Device%20OS%20:%20%0A"
          "Device%20Manufacturer%20:%20%0ADevice%20Model%20:%20%0A%0AHello%20Korvel,%0A%0A"
          "Game:%20frostmere%0AFor%20Version:%201.0-(64)%0A%0A"
          "Write%20Your%20Issue%20:%20%0AFor%20Level:%20%0AComment%20:%20"));
}

}  // namespace
}  // namespace fm
