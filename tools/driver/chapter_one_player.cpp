/*
 * Plays the chapter as a loop of small decisions, each made afresh from the record's counters and
 * from what is on screen. A step closes a panel if one is in the way; otherwise, if the scene
 * takes input, it finds the first unfinished entry of a fixed chain and moves towards it. Then it
 * waits a moment. Apart from the choice about the tutorial, the player keeps nothing between
 * steps.
 */
#include "tools/driver/chapter_one_player.h"

#include <algorithm>
#include <array>

namespace fm {
namespace {

constexpr double kMoment = 50;
constexpr std::array kCombination = {5, 3, 2, 7};
constexpr std::array kPicture = {7, 8, 3, 4, 6, 2, 5, 1};

// A step is done once the record's `counter` has reached `doneAt`; until then `target` is to be
// touched in `view`.
struct Step {
  const char* counter;
  int doneAt;
  const char* view;
  const char* target;
  int dragged = 0;  // the item to drag onto the target; 0 to tap it
};

// The order matters, as the first entry whose counter is short is played next. With all before it
// done and puzzle3 at 1, the entry that asks for 1 is passed over and "mc3.oc" is tapped to reach
// 2.
constexpr Step kChain[] = {
    {"puzzle1", 1, "zoom1", "mc1"},      {"puzzle2", 1, "zoom2", "obj2"},
    {"ipuzzle1", 1, "iner1", "imc1"},    {"ipuzzle1", 2, "iner1", "imc1.oc"},
    {"puzzle3", 1, "zoom3", "mc3", 2},   {"puzzle3", 2, "zoom3", "mc3.oc"},
    {"ipuzzle2", 1, "iner2", ""},        {"puzzle4", 1, "zoom4", "lock1"},
    {"puzzle4", 2, "zoom4", "mc4.oc"},   {"ipuzzle3", 1, "iner3", "imc3"},
    {"ipuzzle3", 2, "iner3", "imc3.oc"}, {"puzzle5", 1, "zoom5", "mc5"},
    {"puzzle5", 2, "zoom5", "mc5", 5},   {"puzzle5", 3, "zoom51", "puz1"},
    {"puzzle5", 4, "zoom5", "mc5.oc"},   {"puzzle6", 1, "zoom6", "mc6", 6},
};

// What takes away whatever may lie over a view, the app's own panels first.
constexpr const char* kClosers[] = {"advert.close",
                                    "popupMc.continu",
                                    "askpanel.no",
                                    "enter_inside",
                                    "btnClose",
                                    "closebtn",
                                    "Titlecontinue",
                                    "pausebtn.MC",
                                    "taskpanel.btclose",
                                    "FinalTut.btclose",
                                    "inst_pan1.close_btn",
                                    "tutorial.btnclose",
                                    "mcHintContainer.but",
                                    "menuPanel.cbtn",
                                    "sttext2.clsbtn2",
                                    "sttext2.nxt",
                                    "finaltxt.closeb",
                                    "finaltxt.nxt",
                                    "Sharepop.btnContinue",
                                    "btnCon.btnContinue",
                                    "playbtn"};

constexpr const char* kWayIn[] = {"advert.close", "popupMc.continu", "start_mc",
                                  "case1",        "Story.closeBtn",  "Dlevel_mc.a1"};

// Indexes count from 0 and element names from 1: numbered("mc4.a", 0) is "mc4.a1".
std::string numbered(const char* prefix, std::size_t index) {
  return prefix + std::to_string(index + 1);
}

}  // namespace

void ChapterOnePlayer::enter() {
  // The condition does the tapping: it runs again after each frame and presses whichever buttons
  // have come up, until a chapter is loaded.
  driver_.until(
      [this] {
        for (const char* button : kWayIn) {
          if (driver_.tappable(button)) driver_.tap(button);
        }
        return driver_.scene().has_value();
      },
      "chapter 1");
}

bool ChapterOnePlayer::ready() const {
  const CurrentChapter& chapter = driver_.app().core.chapter;
  return chapter.inPlay() && chapter->gameMc().takesInput && !driver_.visible("startpro") &&
         !driver_.visible("final_pan") && driver_.scene() != "zoom7";
}

bool ChapterOnePlayer::closePanel() {
  const auto tap = [this](const char* path) {
    if (!driver_.tappable(path)) return false;
    driver_.tap(path);
    return true;
  };
  // any_of stops at the first tap that succeeds, so one call makes at most one touch and the order
  // of kClosers decides which.
  if (std::ranges::any_of(kClosers, tap)) return true;
  if (!driver_.visible("tutorial")) return false;
  // Frame 1 holds the offer. There Accepted taps yes and Declined no; on other frames it is the
  // reverse, and Declined falls back on the skip button.
  const bool offered = driver_.frame("tutorial") == 1;
  const bool accepting = tutorial_ == Tutorial::Accepted;
  // Yes accepts the offer, but confirms a skip.
  return tap(offered == accepting ? "tutorial.yesbtn" : "tutorial.nobtn") ||
         (!accepting && tap("tutorial.skip"));
}

void ChapterOnePlayer::step() {
  // A closed panel has used up this step's touch, so the next move waits until the screen has been
  // looked at again.
  if (!closePanel() && ready()) takeNextStep();
  driver_.wait(kMoment);
}

void ChapterOnePlayer::playUntil(const std::function<bool()>& condition) {
  constexpr int kMostSteps = 4000;
  for (int steps = 0; !condition(); ++steps) {
    // 4,000 steps of at least 50 ms each give the condition 200 s of the app's time or more.
    if (steps == kMostSteps) throw DriverError("stuck in " + driver_.scene().value_or("no view"));
    step();
  }
}

void ChapterOnePlayer::playTo(const std::string& name, int value) {
  playUntil([&] { return counter(name) >= value; });
}

void ChapterOnePlayer::playToView(const std::string& view) {
  playUntil([&] { return driver_.scene() == view; });
}

void ChapterOnePlayer::clearTheWay() {
  driver_.until([this] { return !closePanel() && ready(); }, "the view to take touches");
}

void ChapterOnePlayer::takeNextStep() {
  const auto* next = std::ranges::find_if(
      kChain, [this](const Step& step) { return counter(step.counter) < step.doneAt; });
  // With the whole chain done, all that remains is to back out of the open views.
  if (next == std::end(kChain)) return leaveView();
  if (!reach(next->view)) return;
  const std::string target = next->target;
  if (target == "lock1") return turnWheel();
  if (target == "puz1") return swapTiles();
  if (next->dragged == 0) return driver_.tap(target);
  if (const std::string slot = slotOf(next->dragged); inSight(slot)) driver_.drag(slot, target);
}

bool ChapterOnePlayer::reach(const std::string& view) {
  const std::string now = *driver_.scene();
  if (now == view) return true;
  // An "iner" view is opened from the slot of an item: 1 for iner1, 3 for iner2 and 4 for iner3.
  if (view.starts_with("iner") && !now.starts_with("iner")) {
    const std::string slot = slotOf(view == "iner1" ? 1 : view == "iner2" ? 3 : 4);
    // Five characters drop a further digit, so "zoom51" is sought through the hotspot "zoom5". If
    // that cannot be tapped, the current view is left first.
    if (inSight(slot)) driver_.tap(slot);
  } else if (const std::string hotspot = view.substr(0, 5); driver_.tappable(hotspot)) {
    driver_.tap(hotspot);
  } else {
    leaveView();
  }
  return false;
}

void ChapterOnePlayer::leaveView() {
  for (const char* button : {"gameMc.closeBtn", "downbtn", "gameMc.main2"}) {
    if (driver_.tappable(button)) return driver_.tap(button);
  }
}

std::string ChapterOnePlayer::slotOf(int item) const {
  // Slots follow the order of the array, which the record must hold by now. An item that is not in
  // it gives the slot after the last: with three held, "mcContainer.i4".
  const auto& held = driver_.record("invFrameHint").array()->items;
  return numbered("mcContainer.i", std::ranges::find(held, Value(item)) - held.begin());
}

bool ChapterOnePlayer::inSight(const std::string& slot) {
  // Slots are used only while the container stands at y 0. Otherwise this call just scrolls, and
  // its false makes the caller try again on a later step.
  if (driver_.element("mcContainer").y == 0) return driver_.visible(slot);
  driver_.tap("mcUpLeft");
  driver_.wait(600);
  return false;
}

void ChapterOnePlayer::turnWheel() {
  for (std::size_t i = 0; i < kCombination.size(); ++i) {
    // One tap for each call, on the first wheel that is off: frames 5, 1, 2, 7 lead to a tap on
    // "mc4.n2". The lock itself is tapped once all four agree.
    if (driver_.frame(numbered("mc4.a", i)) != kCombination.at(i)) {
      return driver_.tap(numbered("mc4.n", i));
    }
  }
  driver_.tap("lock1");
}

void ChapterOnePlayer::swapTiles() {
  std::vector<int> shown;
  for (std::size_t i = 0; i < kPicture.size(); ++i) {
    const std::string tile = numbered("puz1.q", i);
    // A glowing tile is dealt with alone, so that a swap begins only when none glows.
    if (driver_.element(tile).glow) return driver_.tap(tile);
    shown.push_back(driver_.frame(tile));
  }
  // Puts one tile right for each call. If the tiles show 7, 3, 8, 4 and so on, the second is wrong
  // and wants 8, which the third shows, so q2 and q3 are tapped. This relies on the tiles showing
  // the numbers of kPicture in some order.
  const auto [wrong, wanted] = std::ranges::mismatch(shown, kPicture);
  if (wrong == shown.end()) return;
  driver_.tap(numbered("puz1.q", wrong - shown.begin()));
  driver_.tap(numbered("puz1.q", std::ranges::find(shown, *wanted) - shown.begin()));
}

}  // namespace fm
