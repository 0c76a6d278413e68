// Panels that a chapter opens by itself: once the player has closed one, it stays closed for the
// run, and what the chapter opened goes when it ends.

#include "tests/game/hosting_test.h"

namespace fm {
namespace {

constexpr int kChapter = 7;

struct Opener {
  const char* name;
  const char* call;  // in the chapter's script
  const char* panel;
  const char* close;  // null: the back key, twice, for the exit panel that it brings
};
void PrintTo(const Opener& opener, std::ostream* stream) { *stream << opener.name; }

const Opener kOpeners[] = {
    {"TheContactPage", "host.support_btnFun()", "contactPage", "contactPage.btnClose"},
    {"TheEarnCoinsPanel", "host.coinPanel()", "mcEarnCoins", "mcEarnCoins.btnClose"},
    {"TheWalkthrough", "host.walkthroughFun()", "mcWalkthrough", "mcWalkthrough.btnClose"},
    // Without the coins, the walkthrough leads to the earn-coins panel.
    {"TheEarnCoinsPanelThatTheWalkthroughLeadsTo", "host.TotalHintCount = 0 host.walkthroughFun()",
     "mcEarnCoins", "mcEarnCoins.btnClose"},
    {"TheEarnCoinsPanelClosedByTheBackKey", "host.coinPanel()", "mcEarnCoins", nullptr},
    {"TheWalkthroughClosedByTheBackKey", "host.walkthroughFun()", "mcWalkthrough", nullptr},
};

class ContentPanelsTest : public HostingTest, public testing::WithParamInterface<Opener> {
 protected:
  ContentPanelsTest() { errorsExpected = true; }

  void play(const std::string& script) {
    storeSample(kChapter, script);
    seed({{"TotalHintCount", 37}});
    visit(kChapter);
    untilHosted();
  }
};

TEST_P(ContentPanelsTest, StaysClosedOnceThePlayerHasClosedIt) {
  play(std::string("local function again() ") + GetParam().call +
       " delay(1000, again) end again()");
  untilVisible(GetParam().panel);
  for (int close = 0; close < 10; ++close) {
    if (!visible(GetParam().panel)) {
    } else if (GetParam().close) {
      tap(GetParam().close);
    } else {
      back();
      back();
    }
    wait(2000);
    EXPECT_FALSE(visible(GetParam().panel)) << "it came back after close " << close + 1;
  }
  tap("obj1");
  wait(1000);
  EXPECT_EQ(record("bell1"), 1);
}

TEST_P(ContentPanelsTest, ClosesWithTheChapterThatOpenedIt) {
  play(std::string(GetParam().call) + " delay(500, function() host.MainMenu() end)");
  untilVisible(GetParam().panel);
  wait(1000);
  ASSERT_FALSE(scene()) << "the chapter did not leave";
  EXPECT_FALSE(visible(GetParam().panel)) << "it outlived the chapter";
  EXPECT_EQ(screen(), "selectionLevel");
  tap("Homebtn");
  tap("Homebtn");
  EXPECT_EQ(screen(), "Title");
  EXPECT_FALSE(visible(GetParam().panel)) << "it stays over the title";
}

INSTANTIATE_TEST_SUITE_P(Openers, ContentPanelsTest, testing::ValuesIn(kOpeners),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace fm
