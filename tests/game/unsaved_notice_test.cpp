// The player hears and sees that their progress could not be saved, and plays on.

#include "core/save_notice.h"
#include "tests/game/game_test.h"
#include "tests/support/later_storage.h"
#include "tools/driver/chapter_one_player.h"

namespace fm {
namespace {

using Kind = JournalEntry::Kind;

// Saved at once, or behind the frames, as the game's window saves.
class UnsavedNotice : public GameTest, public testing::WithParamInterface<bool> {
 protected:
  UnsavedNotice() {
    if (GetParam()) storage = &later_;
  }
  // Its last writes go to the storage, which ends with the test.
  ~UnsavedNotice() override { kill(); }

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

// A chapter left while the disk is full: nothing asks for its file again off the chapter, yet it
// is written as soon as it can be, and the next start resumes where the player was.
TEST_P(UnsavedNotice, WhatFailedToSaveIsWrittenOnceTheStorageIsBack) {
  desktop.adverts = false;
  seed({{"ssst", 1}});
  ChapterOnePlayer player(*this);
  for (const bool background : {false, true}) {
    reachTitle();
    player.enter();
    player.playUntil([this] { return visible("mcContainer.i1"); });
    refuseWrites(true);
    player.clearTheWay();
    tap("Menu");
    tap("menuPanel.Home_btn");
    untilScreen("selectionLevel");
    untilVisible("unsaved_notice");
    refuseWrites(false);
    if (background) {
      this->background();
    } else {
      wait(WritePace::kRetryAfter);
    }
    const Value held(app().progress.files.Game(1));
    EXPECT_EQ(saved("Game1", "File1to10.conf"), held) << background;
    kill();
    reachTitle();
    player.enter();
    EXPECT_TRUE(visible("mcContainer.i1")) << background;
    stop();
  }
}

INSTANTIATE_TEST_SUITE_P(AtOnceOrBehind, UnsavedNotice, testing::Bool());

}  // namespace
}  // namespace fm
