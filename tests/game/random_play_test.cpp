// Plays at random, then proves that the player is not stranded. RANDOM_PLAY_SEEDS says how many
// runs there are; each is repeatable from its seed.

#include <cstdlib>
#include <random>
#include <span>

#include "tests/game/served_test.h"
#include "tools/driver/chapter_one_player.h"

namespace fm {
namespace {

constexpr int kActions = 500;

// What takes away the app's panels that ChapterOnePlayer does not know.
constexpr const char* kWaysOut[] = {"advert.close",    "popupMc.continu", "exit_panel.enter_inside",
                                    "btnClose1",       "btnclose",        "Daily_Gift.c1",
                                    "closebtn",        "privacy.cls",     "Story.closeBtn",
                                    "close_btn",       "dont_mc",         "close",
                                    "loginpopup.clbtn"};

class RandomPlay : public GameTest, public testing::WithParamInterface<int> {
 protected:
  RandomPlay() {
    respond = [this](const HttpRequest& request) { return answer(request.url); };
  }

  int roll(int sides) { return static_cast<int>(dice_() % sides); }
  Point anywhere() { return {static_cast<double>(roll(800)), static_cast<double>(roll(450))}; }
  bool inChapterOne() const { return scene() && field("ssst") == 1; }

  // The built site, over a network that may be down, fail or damage what it carries.
  HttpResponse answer(const std::string& url) {
    if (!online_) return {};
    if (roll(12) == 0) return {.status = roll(2) == 0 ? 404 : 500};
    const std::size_t start = url.find('/', url.find("//") + 2);
    const std::string path = url.substr(start, url.find('?') - start);
    // The server's time falls within some days of the device's clock.
    std::string body = path.ends_with(".php") ? std::to_string(*epochAtStart / 1000 + roll(400000))
                                              : ServedTest::siteFile(path);
    if (body.empty()) return {.status = 404};
    if (roll(12) == 0) body.resize(body.size() / 2);
    return {.ok = true, .status = 200, .body = body};
  }

  void act() {
    const int die = roll(100);
    if (die < 38) return tapSomething();
    if (die < 70) return makeProgress();
    if (die < 76) return touch(anywhere());
    if (die < 84) return dragAndLetGo();
    if (die < 94) return wait(roll(3) == 0 ? roll(6000) : roll(400));
    if (die < 96) return back();
    if (die < 98) return leaveAndReturn();
    if (die < 99) {
      online_ = !online_;
    } else if (roll(3) == 0) {
      if (roll(2) == 0) kill();
      start();
      wait(roll(14000));
    }
  }

  void tapSomething() {
    const std::vector<std::string> paths = targets();
    if (paths.empty()) return;
    const std::string& path = paths.at(roll(static_cast<int>(paths.size())));
    if (tappable(path)) tap(path);
  }

  // Without a nudge, random taps would seldom get past the first room.
  void makeProgress() {
    try {
      headForTheEnd();
    } catch (const DriverError&) {
      // An animation or a panel was in the way; the next action may find it gone.
    }
  }

  // From the inventory or anywhere else; the finger may slip off, or the app be interrupted.
  void dragAndLetGo() {
    Pointer& finger = runtime().stage.pointer();
    finger.press(roll(2) == 0 ? Point{760, 127.0 + 50 * roll(3)} : anywhere());
    const Point end = anywhere();
    finger.move(end);
    if (running()) wait(roll(300));
    if (running() && roll(6) == 0) leaveAndReturn();
    if (roll(5) == 0) {
      finger.leave();
    } else {
      finger.release(end);
    }
  }

  void leaveAndReturn() {
    background();
    wait(roll(3000));
    foreground();
  }

  bool tapAnyOf(std::span<const char* const> paths) {
    const auto path = std::ranges::find_if(paths, [this](const char* it) { return tappable(it); });
    if (path != paths.end()) tap(*path);
    return path != paths.end();
  }

  // One touch towards the completion of chapter 1, from wherever the app is.
  void headForTheEnd() {
    if (tapAnyOf(kWaysOut) || player_.closePanel()) return;
    if (inChapterOne()) return player_.step();
    if (scene()) {
      back();
      if (tappable("exit_panel.exit_btn")) tap("exit_panel.exit_btn");
    } else if (screen() == "selectionLevel" && frame("levels") <= 4) {
      tapAnyOf(std::array{"levels.a1", "upbtns"});
    } else if (screen() != "game page" || field("ssst") != 1) {
      tapAnyOf(std::array{"start_mc", "case1", "Homebtn"});
    }
    wait(250);
  }

  std::mt19937 dice_{static_cast<unsigned>(GetParam())};
  bool online_ = true;
  ChapterOnePlayer player_{*this};
};

TEST_P(RandomPlay, NeverStrandsThePlayer) {
  desktop.adverts = roll(4) != 0;
  if (roll(4) != 0)
    seed({{"TotalHintCount", roll(8)}, {"LearderValue", roll(5)}, {"SessionNumber", roll(4)}});
  start();
  wait(11000);
  for (int action = 0; action < kActions && !HasFailure(); ++action) {
    if (!running()) start();
    SCOPED_TRACE("action " + std::to_string(action) + " on " + screen() + ' ' +
                 scene().value_or(""));
    act();
    ASSERT_GE(field("TotalHintCount").toNumber(), 0);
  }

  if (!running()) start();
  for (int steps = 0; !(inChapterOne() && scene() == "cong"); ++steps) {
    ASSERT_LT(steps, 3000) << "stranded on " << screen() << ' ' << scene().value_or("") << " with "
                           << testing::PrintToString(targets());
    headForTheEnd();
  }
}

int seedCount() {
  const char* wanted = std::getenv("RANDOM_PLAY_SEEDS");
  return wanted ? std::stoi(wanted) : 8;
}

INSTANTIATE_TEST_SUITE_P(Seed, RandomPlay, testing::Range(0, seedCount()));

}  // namespace
}  // namespace fm
