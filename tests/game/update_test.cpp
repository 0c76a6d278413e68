/*
 * Tests how the game offers a newer version, rewards the player once it runs and sends them to the
 * store. The fixture answers the request for the offers with `feed` and others with a default
 * response; `launch` sets the installed and announced versions and then starts up to the title.
 * Stored state carries over between launches, so their order within a test matters.
 */
#include "tests/game/fake_services.h"
#include "tests/game/game_test.h"

namespace fm {
namespace {

class UpdateTest : public GameTest {
 protected:
  UpdateTest() {
    seed();
    respond = [this](const HttpRequest& request) {
      const bool asked =
          request.url.find("/multipleoffers/SeasonalOfferXML.xml?") != std::string::npos;
      // `feed` is read at each request, so a later `launch` can announce something else without a
      // new handler.
      return asked ? HttpResponse{true, 200, {}, feed} : HttpResponse{};
    };
  }

  void launch(const std::string& installed, const std::string& announced) {
    settings.version = installed;
    feed = "<o><zadideveza7 id='" + announced + "'/><roruzerudi8 id='" + announced + "'/></o>";
    startToTitle();
  }

  std::string feed;
};

TEST_F(UpdateTest, ANewerVersionIsOfferedAndPaysOnceItRuns) {
  launch("3", "4");
  EXPECT_FALSE(visible("rewardPanel"));
  tap("updatePop.goStoreBtn");
  EXPECT_THAT(journal(JournalEntry::Kind::Link), testing::ElementsAre(settings.text("storePage")));
  tap("updatePop.closeBtn");

  launch("4", "4");
  EXPECT_FALSE(visible("updatePop"));
  closePopups();
  tap("rewardPanel.closeBtn");
  // Closing the panel does not use up the reward, but an announced 4.0 does not bring it, though
  // equal to 4 as a number. With 4 it comes back until claimed.
  launch("4", "4.0");
  EXPECT_FALSE(visible("rewardPanel"));

  launch("4", "4");
  closePopups();
  tap("rewardPanel.claim");
  kill();
  EXPECT_EQ(saved("TotalHintCount"), Value(15));
  launch("4", "4");
  EXPECT_FALSE(visible("rewardPanel"));
}

// 1.10 counts as 1.1 and so is older than 1.9, while 10 is newer than 9, unlike in a comparison of
// texts. 1.2.3 is no decimal and leads to no offer on either side.
TEST_F(UpdateTest, VersionsCompareAsDecimals) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"1.0", "1.0", false},   {"1.9", "1.10", false}, {"1.0", "1.2.3", false},
      {"1.2.3", "2.0", false}, {"1.0", "", false},     {"1.0", "'<", false},
      {"9", "10", true}};
  for (const auto& [installed, announced, offered] : cases) {
    launch(installed, announced);
    EXPECT_EQ(visible("updatePop"), offered) << installed << " -> " << announced;
    EXPECT_FALSE(visible("rewardPanel"));
  }
}

TEST_F(UpdateTest, TheNewsPanelOffersANewerVersionWhateverItsBars) {
  for (const auto& [announced, bar] : {std::pair{"4", 1}, {"2.5", 19}}) {
    stop();
    seed({{"LearderValue", 3}, {"fpromonews1", bar}});
    launch("3", announced);
    if (visible("updatePop")) tap("updatePop.closeBtn");
    tap("newsbtn.news");
    // Against the installed 3, the announced 4 is newer and 2.5 is not; the bar merely tells the
    // two rows apart.
    const bool newer = bar == 1;
    EXPECT_TRUE(visible("newupdate")) << announced;
    EXPECT_EQ(frame("updtxt"), newer ? 2 : 1) << announced;
    journal(JournalEntry::Kind::Link);
    tap("updatemc");
    EXPECT_EQ(journal(JournalEntry::Kind::Link).size(), newer ? 1 : 0) << announced;
  }
}

TEST_F(UpdateTest, AStoreThatCanUpdateIsAskedTo) {
  FakeStore store;
  replaceServices = FakeServices{.store = &store};
  launch("1.0", "1.0");
  EXPECT_THAT(store.calls, testing::ElementsAre(settings.MyAirID(), "update"));
  // The game holds a pointer to `store`, a local, and so must end before it does.
  stop();
}

}  // namespace
}  // namespace fm
