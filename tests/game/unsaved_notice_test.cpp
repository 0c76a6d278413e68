// The player hears and sees that their progress could not be saved, and plays on.

#include "core/save_notice.h"
#include "tests/game/game_test.h"
#include "tests/support/later_storage.h"

namespace fm {
namespace {

using Kind = JournalEntry::Kind;

// Saved at once, or behind the frames, as the game's window saves.
class UnsavedNotice : public GameTest, public testing::WithParamInterface<bool> {
 protected:
  UnsavedNotice() {
    if (GetParam()) storage = &later_;
  }

  // Switches the music over, which the settings save at once.
  void switchMusic() {
    tap("btnMute");
    wait(0);
  }
  long told() {
    const std::vector<std::string> sounds = journal(Kind::Sound);
    return std::ranges::count(sounds, "unsaved");
  }
  void refuseWrites(bool refused) { (GetParam() ? later_ : files).readOnly = refused; }

 private:
  LaterStorage later_;
};

TEST_P(UnsavedNotice, IsToldOnceForEachRunOfFailedSavesAndGoesBy) {
  reachTitle();
  tap("setting_mc1");
  journal(Kind::Sound);
  refuseWrites(true);
  switchMusic();
  EXPECT_TRUE(visible("unsaved_notice"));
  EXPECT_EQ(text("unsaved_notice.unsaved_txt"),
            "Your progress could not be saved. The game will try again.");
  switchMusic();
  EXPECT_EQ(told(), 1);
  wait(SaveNotice::kShownFor);
  EXPECT_FALSE(visible("unsaved_notice"));
  EXPECT_TRUE(tappable("btnMute")) << "the notice stood in the way";

  refuseWrites(false);
  switchMusic();
  EXPECT_EQ(told(), 0);
  refuseWrites(true);
  switchMusic();
  EXPECT_EQ(told(), 1);
}

INSTANTIATE_TEST_SUITE_P(AtOnceOrBehind, UnsavedNotice, testing::Bool());

}  // namespace
}  // namespace fm
