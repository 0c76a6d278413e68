// Opens every panel that a tap opens from where a newcomer finds themselves, and one step further,
// and looks at each screen on the way in every language.

#include "tests/game/layout_check.h"

#include <fstream>
#include <span>
#include <sstream>

#include "core/language.h"
#include "platform/desktop/folders.h"
#include "tests/game/chapter_test.h"

namespace fm {
namespace {

// Long enough for a panel to have flown in and its effects to have ended.
constexpr double kSettling = 1500;

class LayoutCheck : public ChapterTest {
 protected:
  // The walk taps whatever it finds, and some of that is meant to fail.
  LayoutCheck() { errorsExpected = true; }
  ~LayoutCheck() override {
    for (const auto& [fault, seen] : faults_) {
      ADD_FAILURE() << fault << "\n  after " << seen.how << ", in " << seen.languages.size()
                    << " languages, first " << *seen.languages.begin();
    }
  }

  // Looks at the place that `reach` leads to, at what each of its targets shows, and at what each
  // target of a panel that one opens shows.
  void walk(const std::string& place, const std::function<void()>& reach) {
    const auto arrive = [&] {
      reach();
      wait(kSettling);
    };
    arrive();
    look(place);
    const std::vector<std::string> first = targets();
    ASSERT_FALSE(first.empty()) << place;
    bool moved = false;
    for (const std::string& target : first) {
      if (std::exchange(moved, false)) arrive();
      const bool pressed = press({target});
      moved = !running() || targets() != first;
      if (!pressed || !moved) continue;
      const std::string opened = std::string(place).append(" > ").append(target);
      look(opened);
      if (!shaded(runtime().stage)) continue;
      for (const std::string& inner : targets()) {
        if (std::ranges::find(first, inner) != first.end()) continue;
        arrive();
        if (press({target, inner})) look(std::string(opened).append(" > ").append(inner));
      }
      moved = true;
    }
  }

 private:
  struct Seen {
    std::string how;
    std::set<std::string_view> languages;
  };

  bool press(const std::vector<std::string>& taps) {
    try {
      for (const std::string& path : taps) {
        tap(path);
        wait(kSettling);
      }
    } catch (const DriverError&) {
      return false;
    }
    return running();
  }

  void look(const std::string& how) {
    std::vector<const Element*> shown;
    for (const std::string& path : targets()) shown.push_back(&element(path));
    Stage& stage = runtime().stage;
    const std::string chosen = stage.language();
    for (const std::string_view language : std::span(LanguageArray).subspan(1)) {
      stage.setLanguage(std::string(language));
      stage.top().localize();
      for (const std::string& fault : layoutFaults(stage, shown)) {
        Seen& seen = faults_.try_emplace(fault, Seen{how, {}}).first->second;
        seen.languages.insert(language);
      }
    }
    stage.setLanguage(chosen);
    stage.top().localize();
  }

  std::map<std::string, Seen> faults_;
};

TEST_F(LayoutCheck, OnTheFirstLaunch) {
  walk("the first launch", [this] {
    kill();
    files.files.clear();
    start();
    untilVisible("Daily_Gift.c1");
  });
}

TEST_F(LayoutCheck, OnTheTitleScreen) {
  walk("the title screen", [this] {
    kill();
    reachTitle();
  });
}

TEST_F(LayoutCheck, OnTheChapterScreen) {
  walk("the chapter screen", [this] {
    kill();
    seed({{"StoryRead", true}});
    reachTitle();
    tap("start_mc");
    tap("case1");
  });
}

TEST_F(LayoutCheck, InTheRoomWithAnEmptyPurse) {
  walk("the room", [this] {
    kill();
    seed({{"TotalHintCount", 0}});
    resume();
  });
}

TEST_F(LayoutCheck, AtTheTiles) {
  walk("the tiles", [this] {
    kill();
    resume({{"puzzle5", 2}});
    player.playToView("zoom51");
  });
}

// The sample chapter has no missions, and so no missions button in its bar.
TEST_F(LayoutCheck, InTheSampleChapter) {
  std::ostringstream package;
  package << std::ifstream(bundleFolder() + "/../site/androidassets2/FM_2.pak", std::ios::binary)
                 .rdbuf();
  walk("the sample chapter", [this, sample = package.str()] {
    kill();
    files.write("FM_2.pak", sample);
    seed({{"ssst", 2}, {"StoryRead", true}});
    reachTitle();
    tap("TitleContinueBtn");
    until([this] { return scene() == "main1"; }, "the sample chapter");
  });
}

TEST_F(LayoutCheck, InTheStoryBook) {
  walk("the story book", [this] {
    kill();
    files.files.clear();
    seed({{"ssst", 1}});
    enter();
    player.playUntil([this] { return visible("sttext2"); });
  });
}

// A help button and the sheet that it opens name the same thing.
TEST_F(ChapterTest, EachHelpOfTheTilesHeadsItsSheetWithItsOwnName) {
  resume({{"puzzle5", 2}});
  player.playToView("zoom51");
  for (const char* button : {"freehint", "hhint"}) {
    tap(button);
    const bool ownHeading = visible("mcHintContainer.heading");
    EXPECT_NE(ownHeading, visible("mcHintContainer.title_txt")) << button << ": one heading";
    EXPECT_EQ(text(ownHeading ? "mcHintContainer.heading" : "mcHintContainer.title_txt"),
              text(button));
    tap("mcHintContainer.but");
  }
}

// Stepping aside lasts while the panel in front shows, and what stepped aside takes taps again.
TEST_F(ChapterTest, APanelThatSteppedAsideComesBackAsThePanelInFrontCloses) {
  const struct {
    std::function<void()> reach;
    const char* opener;
    const char* closer;
    const char* back;
  } kWays[] = {
      {[this] {
         seed({{"TotalHintCount", 50}});
         resume();
         tap("Menu");
       },
       "menuPanel.walkthroughmc", "Wmc1.mcWalkthrough.btnClose", "menuPanel.cbtn"},
      {[this] {
         reachTitle();
         tap("setting_mc1");
       },
       "settingPanels_mc.Contact_Us", "contactPage.btnClose", "settingPanels_mc.close_btn"},
  };
  for (const auto& way : kWays) {
    kill();
    way.reach();
    tap(way.opener);
    tap(way.closer);
    EXPECT_TRUE(tappable(way.back)) << way.opener;
  }
}

TEST_F(ChapterTest, EachButtonBearsTheNameOfThePanelThatItOpens) {
  const auto inTheRoom = [this](const char* first) {
    return [this, first] {
      seed({{"TotalHintCount", 0}});
      resume();
      tap(first);
    };
  };
  const struct {
    std::function<void()> reach;
    const char* button;
    const char* heading;
  } kWays[] = {
      {[this] { reachTitle(); }, "earnbtn2", "mcEarnCoins.title_txt"},
      {inTheRoom("Bghint"), "mcHintPuzzle.btnConfirm", "mcEarnCoins.title_txt"},
      {inTheRoom("Menu"), "menuPanel.contactbtn", "contactPage.title_txt"},
      {[this] {
         reachTitle();
         tap("start_mc");
         tap("case1");
       },
       "support", "contactPage.title_txt"},
  };
  for (const auto& way : kWays) {
    kill();
    way.reach();
    const std::string name = text(way.button);
    tap(way.button);
    EXPECT_EQ(text(way.heading), name) << way.button;
  }
}

}  // namespace
}  // namespace fm
