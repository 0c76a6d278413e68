/*
 * Drives the app by touches along fixed routes: a first launch, a play-through that starts with
 * that launch, and a round trip between title and chapter. Taps on plain screens go through one
 * paced helper, while play inside the chapter is left to ChapterOnePlayer.
 */
#include "tools/bench/tour.h"

#include "tools/driver/chapter_one_player.h"

namespace fm {
namespace {

// Each tap is followed by time for what it sets off; an empty path is the back key.
void visit(Driver& driver, std::initializer_list<std::string_view> paths) {
  for (const std::string_view path : paths) {
    if (path.empty()) {
      driver.back();
    } else {
      // Waits until a touch would land, so a panel may take its time to open; one that never opens
      // ends in the driver's time-out error.
      driver.until([&] { return driver.tappable(path); }, std::string(path));
      driver.tap(path);
    }
    driver.wait(1200);
  }
}

}  // namespace

void passFirstLaunch(Driver& driver) {
  driver.untilScreen("LangBg");
  visit(driver, {"Daily_Gift.c1", "Daily_Gift.btnClose", "Titlecontinue"});
}

void playThrough(Driver& driver) {
  passFirstLaunch(driver);
  visit(driver,
        {"setting_mc1", "LangBtn", "l1", "Titlecontinue", "setting_mc1", "close_btn", "profile_mc",
         "ok_btn", "Achievemc", "close_btn", "earnbtn2", "mcEarnCoins.btnClose", "", "enter_inside",
         "start_mc", "case1", "Story.closeBtn"});
  ChapterOnePlayer player(driver, ChapterOnePlayer::Tutorial::Accepted);
  player.enter();
  player.playTo("puzzle4", 2);
  player.clearTheWay();
  visit(driver, {"Menu", "menuPanel.cbtn", "Bghint"});
  player.finish();
  driver.wait(6000);
}

void enterAndLeaveChapter(Driver& driver) {
  ChapterOnePlayer player(driver);
  player.enter();
  player.clearTheWay();
  driver.back();
  driver.tap("exit_panel.exit_btn");
  driver.untilScreen("Title");
}

}  // namespace fm
