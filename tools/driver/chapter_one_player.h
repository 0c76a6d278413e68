#pragma once

#include "tools/driver/driver.h"

namespace fm {

// Plays chapter 1 by touches. It goes by what the record and the screen say now, so it can take a
// run over in any state: paused, in a panel or a menu, in mid-animation, or on the title page.
class ChapterOnePlayer {
 public:
  // Declined also skips a tutorial that is under way. Accepted follows the guided phase, which
  // expects the steps in this player's own order.
  enum class Tutorial { Declined, Accepted };

  explicit ChapterOnePlayer(Driver& driver, Tutorial tutorial = Tutorial::Declined)
      : driver_(driver), tutorial_(tutorial) {}

  // From the title screen or a selection screen into play; any adverts on the way are closed.
  void enter();
  // One touch, or a moment's wait while an animation runs.
  void step();
  // Each throws DriverError when the player gets nowhere.
  void playUntil(const std::function<bool()>& condition);
  // Stops as soon as the record's counter is at least `value`, which is often in mid-animation.
  void playTo(const std::string& counter, int value);
  void playToView(const std::string& view);
  // Plays to the completion panel.
  void finish() { playToView("cong"); }
  // Waits for animations and closes panels, until the view takes touches.
  void clearTheWay();

  // Closes the topmost panel or turns its page; false when there is none.
  bool closePanel();
  // The scene takes input.
  bool ready() const;
  // The path of the slot that shows `item`.
  std::string slotOf(int item) const;
  // One move towards the lock's combination, and towards the tiles' picture.
  void turnWheel();
  void swapTiles();

 private:
  int counter(const std::string& name) const { return driver_.record(name).toInt(); }
  void takeNextStep();
  // Whether `view` shows; if not, one touch towards it.
  bool reach(const std::string& view);
  void leaveView();
  // Whether the slot can be touched; if not, scrolls towards it.
  bool inSight(const std::string& slot);

  Driver& driver_;
  Tutorial tutorial_;
};

}  // namespace fm
