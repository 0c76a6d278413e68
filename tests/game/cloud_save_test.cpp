/*
 * Checks which record survives when the local progress meets a saved game in the cloud. A fake
 * cloud holds one slot and answers only when `letCloudAnswer` tells it to, so tests can also act
 * while a request is still open. `signIn`, `autoSave` and `restoreByHand` start the three ways to
 * the comparison, which goes by `LearderValue`, the number of completed chapters. The coins play
 * no part in the decision; they differ on the two sides and so show whose record won.
 */
#include "platform/formats/json.h"
#include "tests/game/fake_services.h"
#include "tests/game/game_test.h"

namespace fm {
namespace {

constexpr int kLocalCoins = 30;
constexpr int kCloudCoins = 77;

std::string cloudRecord(int chapters) {
  return encodeJson(makeRecord({{"GameEnterOnce", true},
                                {"tcoin", 0},
                                {"LearderValue", chapters},
                                {"TotalHintCount", kCloudCoins}}));
}

// This device has completed two chapters.
class CloudSaveTest : public GameTest {
 protected:
  // The services and the reply function refer to members of this class, so `cloud` and `online`
  // must outlive the running app. Requests other than the connectivity page fail, as does that
  // page while `online` is false.
  CloudSaveTest() {
    replaceServices = FakeServices{.savedGames = &cloud};
    respond = [this](const HttpRequest& request) {
      const bool answers = online && request.url == settings.text("connectivityPage");
      return HttpResponse{answers, answers ? 200 : 0};
    };
    seed({{"LearderValue", 2}, {"TotalHintCount", kLocalCoins}});
  }
  // Members go before the base class is destroyed, so the app has to be ended here, while `cloud`
  // still exists.
  ~CloudSaveTest() override { kill(); }

  Services& services() const { return app().services; }

  void letCloudAnswer() {
    // The answer to one request can lead to the next, so a second round answers what the first one
    // set off.
    for (int round = 0; round < 2; ++round) {
      wait(400);
      cloud.answerAll();
    }
  }

  // Signing in already runs a first comparison, which fills an empty slot with the local record.
  void signIn() {
    reachTitle();
    services().games.CheckPlayGamesServices();
    wait(100);
    services().games.CheckPlayGamesIntalled();
    letCloudAnswer();
  }

  // Also sets the count of saves to zero, so that a test sees just the uploads made after this
  // point.
  void putInCloud(const std::string& data) {
    cloud.slot = {"frostmereSaveFile", "", data};
    cloud.saves = 0;
  }

  void autoSave() {
    services().cloud.CheckNetBeforeSave();
    letCloudAnswer();
  }

  void restoreByHand() {
    services().cloud.CheckSnapShots();
    letCloudAnswer();
  }

  Value coinsInCloud() const {
    return decodeJson(cloud.slot.value().data).value().record()->get("TotalHintCount");
  }

  FakeSavedGames cloud;
  bool online = true;
};

enum class Path { Comparison, AutoSave, Manual };
enum class Outcome { Nothing, Uploaded, Adopted, Asked, ToldCloudIsAhead };

// One comparison: `content` is the raw text in the slot, which need not be a valid record.
struct Case {
  Path path;
  std::string content;
  Outcome outcome;
};

class CloudComparisonTest : public CloudSaveTest, public testing::WithParamInterface<Case> {};

TEST_P(CloudComparisonTest, KeepsTheLocalRecordUnlessAFirstSignInFindsTheCloudAhead) {
  const auto& [path, content, outcome] = GetParam();
  SCOPED_TRACE(content);
  // For the other two paths the comparison at sign-in must be over before the content is placed;
  // for `Comparison` the content has to be there first.
  if (path != Path::Comparison) signIn();
  putInCloud(content);
  if (path == Path::Comparison) signIn();
  if (path == Path::AutoSave) autoSave();
  if (path == Path::Manual) restoreByHand();

  const Value coins = outcome == Outcome::Adopted ? kCloudCoins : kLocalCoins;
  EXPECT_EQ(field("TotalHintCount"), coins);
  EXPECT_EQ(saved("TotalHintCount"), coins);
  if (outcome == Outcome::Uploaded) {
    EXPECT_EQ(coinsInCloud(), Value(kLocalCoins));
  } else {
    EXPECT_EQ(cloud.saves, 0);
  }
  // The popup's frame tells its two views apart, and 0 stands for no popup at all.
  const int view = outcome == Outcome::Asked ? 1 : outcome == Outcome::ToldCloudIsAhead ? 2 : 0;
  EXPECT_EQ(visible("SYNC_POP") ? frame("cloud_alert") : 0, view);

  // A cloud record with no chapters is behind in each case, so a save has to go through whatever
  // the first attempt ended with.
  putInCloud(cloudRecord(0));
  autoSave();
  EXPECT_EQ(cloud.saves, 1) << "the attempt blocks the next one";
}

// This device has two chapters, so 1, 2 and 3 or 10 stand for behind, level and ahead. Ten also
// tells a comparison of numbers from one of text, where "10" would sort before "2". The unusable
// contents are a record cut short, an array and a null.
INSTANTIATE_TEST_SUITE_P(
    , CloudComparisonTest,
    testing::Values(Case{Path::Comparison, cloudRecord(1), Outcome::Uploaded},
                    Case{Path::Comparison, cloudRecord(2), Outcome::Uploaded},
                    Case{Path::Comparison, cloudRecord(10), Outcome::Adopted},
                    Case{Path::Comparison, R"({"LearderValue":9)", Outcome::Nothing},
                    Case{Path::AutoSave, cloudRecord(1), Outcome::Uploaded},
                    Case{Path::AutoSave, cloudRecord(2), Outcome::Uploaded},
                    Case{Path::AutoSave, cloudRecord(3), Outcome::ToldCloudIsAhead},
                    Case{Path::AutoSave, "[3]", Outcome::Nothing},
                    Case{Path::Manual, cloudRecord(1), Outcome::Asked},
                    Case{Path::Manual, cloudRecord(2), Outcome::Asked},
                    Case{Path::Manual, cloudRecord(3), Outcome::Asked},
                    Case{Path::Manual, "null", Outcome::Nothing}));

TEST_F(CloudSaveTest, TheChooserActsOnlyOnAConfirmedChoice) {
  signIn();
  putInCloud(cloudRecord(1));
  restoreByHand();
  EXPECT_FALSE(visible("RT_POP"));
  EXPECT_EQ(text("coin_count") + ' ' + text("coin_count_local"), "77 30");
  EXPECT_FALSE(visible("key_count"));
  // Answering no must change nothing, so the chooser is still open for the other choice.
  tap("SYNC_POP.LoadcloudSave");
  tap("alert.no");
  tap("SYNC_POP.LoadlocalSave");
  tap("alert.yes");
  letCloudAnswer();
  EXPECT_EQ(coinsInCloud(), Value(kLocalCoins));

  putInCloud(cloudRecord(1));
  restoreByHand();
  tap("SYNC_POP.LoadcloudSave");
  tap("alert.yes");
  // A restore by hand may lower the progress, here from two chapters to one, since the player
  // confirmed it.
  EXPECT_EQ(field("LearderValue"), Value(1));
  EXPECT_EQ(saved("TotalHintCount"), Value(kCloudCoins));
  EXPECT_EQ(text("RS_POP.txt"), "Your saved game is restored.");
  untilHidden("RS_POP");
}

TEST_F(CloudSaveTest, TheFirstSaveCreatesTheSlot) {
  signIn();
  EXPECT_EQ(cloud.slot.value().name, "frostmereSaveFile");
  EXPECT_EQ(cloud.slot.value().description, "Saved game of Frostmere");
  EXPECT_EQ(coinsInCloud(), Value(kLocalCoins));
  untilHidden("saveMc");
}

TEST_F(CloudSaveTest, NoFailureBlocksTheNextSave) {
  signIn();
  for (const std::string operation : {"list", "open", "create", "save"}) {
    putInCloud(cloudRecord(0));
    // A slot is created only when there is none, so the failure of `create` needs an empty one.
    if (operation == "create") cloud.slot.reset();
    cloud.failing = operation;
    autoSave();
    EXPECT_EQ(cloud.saves, 0) << operation;
    cloud.failing = "";
    autoSave();
    EXPECT_EQ(coinsInCloud(), Value(kLocalCoins)) << operation;
  }
}

TEST_F(CloudSaveTest, AutomaticSavesNeedTheNetworkAPlayerAndTheirTurn) {
  signIn();
  cloud.lists = 0;
  online = false;
  autoSave();
  online = true;
  // A save refused for lack of a network is dropped, not kept for later, so nothing may be listed
  // even long after it returns.
  wait(30'000);
  EXPECT_EQ(cloud.lists, 0);

  // Left without an answer, this save is still under way when the next one starts, and the two
  // together may list only once.
  services().cloud.CheckNetBeforeSave();
  wait(100);
  autoSave();
  EXPECT_EQ(cloud.lists, 1);

  services().games.SwitchBetweenAccounts();
  wait(100);
  autoSave();
  EXPECT_EQ(cloud.lists, 1);
}

TEST_F(CloudSaveTest, TheLeaderboardAsksForASignInAndThenShowsTheScore) {
  reachTitle();
  tap("showlead");
  tap("loginpopup.loginBtn");
  tap("loginpopup.clbtn");
  autoSave();
  EXPECT_EQ(cloud.lists, 0);

  signIn();
  tap("showlead");
  EXPECT_EQ(text("leaderboard.score"), "2");
  tap("leaderboard.close");
}

TEST_F(CloudSaveTest, TheDesktopProfileRestoresALostRecord) {
  // Without the fake, the platform's own services are used. They must bring back the coins after
  // the main file has been deleted.
  replaceServices = {};
  signIn();
  stop();
  files.remove(kMainFile);
  seed();
  signIn();
  EXPECT_EQ(saved("TotalHintCount"), Value(kLocalCoins));
}

}  // namespace
}  // namespace fm
