// The player hears and sees that their progress could not be saved, and plays on.

#include "core/save_notice.h"
#include "tests/game/game_test.h"

namespace fm {
namespace {

using Kind = JournalEntry::Kind;

class UnsavedNotice : public GameTest {
 protected:
  // Switches the music over, which the settings save at once.
  void switchMusic() {
    tap("btnMute");
    wait(0);
  }
  long told() {
    const std::vector<std::string> sounds = journal(Kind::Sound);
    return std::ranges::count(sounds, "unsaved");
  }
};

TEST_F(UnsavedNotice, IsToldOnceForEachRunOfFailedSavesAndGoesBy) {
  reachTitle();
  tap("setting_mc1");
  journal(Kind::Sound);
  files.readOnly = true;
  switchMusic();
  EXPECT_TRUE(visible("unsaved_notice"));
  EXPECT_EQ(text("unsaved_notice.unsaved_txt"),
            "Your progress could not be saved. The game will try again.");
  switchMusic();
  EXPECT_EQ(told(), 1);
  wait(SaveNotice::kShownFor);
  EXPECT_FALSE(visible("unsaved_notice"));
  EXPECT_TRUE(tappable("btnMute")) << "the notice stood in the way";

  files.readOnly = false;
  switchMusic();
  EXPECT_EQ(told(), 0);
  files.readOnly = true;
  switchMusic();
  EXPECT_EQ(told(), 1);
}

}  // namespace
}  // namespace fm
