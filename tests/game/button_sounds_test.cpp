// One press of any button plays its click once at most.

#include "tests/game/chapter_test.h"

namespace fm {
namespace {

using testing::Le;

class ButtonSounds : public ChapterTest {
 protected:
  // Each press begins again from the same record, since some switch sounds off.
  void begin(const std::function<void()>& reach) {
    kill();
    files.files.clear();
    seed({{"ssst", 1}, {"StoryRead", true}});
    reach();
    journal(JournalEntry::Kind::Sound);
  }
  void reachTitleAndTap(const std::vector<const char*>& buttons) {
    reachTitle();
    for (const char* button : buttons) tap(button);
  }
};

TEST_F(ButtonSounds, EveryButtonClicksOnceAtMost) {
  const std::pair<const char*, std::function<void()>> screens[] = {
      {"the title", [this] { reachTitleAndTap({}); }},
      {"the settings", [this] { reachTitleAndTap({"setting_mc1"}); }},
      {"the profile", [this] { reachTitleAndTap({"profile_mc"}); }},
      {"the cases", [this] { reachTitleAndTap({"start_mc"}); }},
      {"the chapters",
       [this] {
         reachTitleAndTap({"start_mc", "case1"});
       }},
      {"play", [this] {
         resume();
         player.clearTheWay();
       }}};
  for (const auto& [name, reach] : screens) {
    begin(reach);
    const std::vector<std::string> buttons = targets();
    EXPECT_GT(buttons.size(), 3U) << name;
    for (const std::string& button : buttons) {
      begin(reach);
      tap(button);
      if (running()) wait(500);
      // A chapter plays the app's click as a sound of its own, under its own name.
      EXPECT_THAT(std::ranges::count_if(
                      journal(JournalEntry::Kind::Sound),
                      [](const std::string& sound) { return sound.starts_with("arrowsnd"); }),
                  Le(1))
          << button << " in " << name;
    }
  }
}

}  // namespace
}  // namespace fm
