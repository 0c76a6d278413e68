/*
 * Plays adverts through the running game and checks what AdvertService tells the rest of the app.
 * launch() brings the game to its title and then connects to six signals, whose names gather in
 * one string that told() hands over and empties. Some tests use the adverts that the game shows
 * itself; others put FakeAdverts in their place, emit its reports by hand and count its loads and
 * shows.
 */
#include "tests/game/fake_services.h"
#include "tests/game/game_test.h"

namespace fm {
namespace {

using Report = AdvertNetwork::Report;

// Writes down what the advert service tells the rest of the app.
class AdvertsTest : public GameTest {
 protected:
  // Called here and not left to the base class, because `network` and `owner_` are destroyed
  // before the base's destructor runs.
  ~AdvertsTest() override { kill(); }

  void launch(const ValueMap& record = {}) {
    seed(record);
    reachTitle();
    const std::pair<Signal<>*, const char*> signals[] = {
        {&adverts().covered, "covered"},
        {&adverts().uncovered, "uncovered"},
        {&adverts().interstitialOver, "over"},
        {&adverts().rewarded, "rewarded"},
        {&adverts().rewardedVideoClosed, "closed"},
        {&adverts().rewardedVideoFailed, "failed"}};
    for (const auto& [signal, name] : signals) {
      signal->connect(owner_, [this, name = name] { told_ += std::string(name) + ' '; });
    }
  }
  AdvertService& adverts() const { return app().services.adverts; }
  // Empties the record as it reads it, so each check sees only what came since the one before.
  std::string told() { return std::exchange(told_, ""); }

  FakeAdverts network;

 private:
  std::string told_;
  Owner owner_;
};

TEST_F(AdvertsTest, AnInterstitialPausesTheAppAndItsCloseResumesIt) {
  launch();
  adverts().ShowIronsourceInterstitials();
  wait(100);
  EXPECT_TRUE(visible("popupMc"));
  // Whatever can be tapped belongs to the advert, so nothing under it takes a tap.
  EXPECT_THAT(targets(), testing::Each(testing::StartsWith("advert")));
  back();
  EXPECT_EQ(told(), "covered uncovered over ");
  EXPECT_FALSE(visible("popupMc"));
  EXPECT_TRUE(tappable("inviteshare")) << "the back key reached the app under the advert";
  EXPECT_TRUE(adverts().interstitialReady());
}

TEST_F(AdvertsTest, AChapterLoadsOnlyOnceItsInterstitialHasClosed) {
  launch({{"ssst", 1}});
  tap("TitleContinueBtn");
  wait(5000);
  // Five seconds have passed and the chapter still waits for the advert to close.
  EXPECT_FALSE(scene());
  tap("advert.close");
  untilScene("main1");
  EXPECT_FALSE(visible("popupMc"));
  EXPECT_THAT(journal(JournalEntry::Kind::Analytics), testing::Contains("LEVEL_START").Times(1));
}

TEST_F(AdvertsTest, AVideoIsEarnedAfterFiveSecondsEvenWithoutDisplayFrames) {
  launch();
  adverts().displayIncentivizedAd();
  // Just short of the five seconds, so the video closes without its reward, and the further second
  // of waiting does not earn it either.
  wait(4900);
  tap("advert.close");
  wait(1000);
  EXPECT_EQ(told(), "covered closed uncovered ");

  adverts().displayIncentivizedAd();
  // The second ask is ignored while a video shows: "covered" and "rewarded" each come once below.
  adverts().displayIncentivizedAd();
  runtime().stage.setFrameRate(0);
  wait(2500);
  // 2.5 of the 5 seconds are left and are shown rounded up.
  EXPECT_EQ(text("advert.seconds"), "3");
  wait(20'000);
  tap("advert.close");
  EXPECT_EQ(told(), "covered rewarded closed uncovered ");
  // The advert's close has brought the normal rate back, although it was set to 0 meanwhile.
  EXPECT_EQ(runtime().stage.frameRate(), Stage::kFrameRate);
}

TEST_F(AdvertsTest, WithoutTheServiceNothingShowsAndNothingIsTold) {
  desktop.adverts = false;
  launch();
  adverts().ShowIronsourceInterstitials();
  adverts().displayIncentivizedAd();
  wait(6000);
  EXPECT_FALSE(adverts().interstitialReady());
  EXPECT_FALSE(visible("advert"));
  EXPECT_EQ(told(), "");
}

TEST_F(AdvertsTest, FailuresNeitherPauseNorResume) {
  replaceServices = FakeServices{.adverts = &network};
  for (const bool consent : {false, true}) {
    stop();
    launch({{"consent_showed", consent}});
    network.reported.emit(Report::InterstitialLoadFailed);
    network.reported.emit(Report::InterstitialShowFailed);
    adverts().displayIncentivizedAd();
    network.reported.emit(Report::VideoShowFailed);
    // A failed load and a failed show each end as "over", so whoever waits for the interstitial
    // can go on. Neither "covered" nor "uncovered" comes, as nothing was shown.
    EXPECT_EQ(told(), "over over failed ");
    EXPECT_EQ(visible("adspanel"), consent);
  }
  tap("adspanel.btnClose");
  // No video has been asked for since the panel was closed, and this failure does not bring it
  // back.
  network.reported.emit(Report::VideoShowFailed);
  EXPECT_FALSE(visible("adspanel"));
}

TEST_F(AdvertsTest, AMissingInterstitialIsAskedForAgainAtEachNewChance) {
  replaceServices = FakeServices{.adverts = &network};
  launch();
  EXPECT_EQ(network.loads, 1);
  adverts().ShowIronsourceInterstitials();
  // Nothing was ready to show, so the ask turned into a new load: the second after the one at
  // launch.
  EXPECT_EQ(network.loads, 2);
  EXPECT_EQ(network.shows, 0);
  background();
  foreground();
  EXPECT_EQ(network.loads, 3);
  respond = [](const HttpRequest&) { return HttpResponse{true, 200}; };
  wait(300'000);
  // Once requests are answered, the long wait brings one further load and not a row of them.
  EXPECT_EQ(network.loads, 4);

  network.ready = true;
  background();
  foreground();
  // With an interstitial ready, coming back to the front asks for nothing more.
  EXPECT_EQ(network.loads, 4);
}

}  // namespace
}  // namespace fm
