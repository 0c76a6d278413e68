/*
 * Runs a lock made of numbered wheels and buttons found by name in one clip. openLock() arms the
 * buttons, each press turns its wheel by a frame, and mayOpen() compares the wheels with the
 * answers. That check runs after each turn, or only on the lock button if the plan has one. open()
 * then disarms everything, stores the counter and plays the clip.
 */
#include "chapter/combination_lock.h"

namespace fm {

void CombinationLock::openLock(LockPlan plan) {
  // The old lock's presses go before its plan is replaced, since their handlers read plan_. Wheels
  // are stopped but not turned back, so they start from the frame they are on.
  armed_.drop();
  plan_ = std::move(plan);
  plan_.Mc->stop();
  for (Element* control : controls()) {
    control->stop();
    control->handCursor = true;
  }
  for (int wheel = 1; wheel <= std::ssize(plan_.ansarr); ++wheel) {
    part(plan_.MCurname, wheel).stop();
    part(plan_.Curname, wheel).onPress(armed_, [this, wheel] { clk_fun(wheel); });
  }
  if (plan_.Llockname) plan_.Llockname->onPress(armed_, [this] { checkfun_open(); });
}

Element& CombinationLock::part(const std::string& prefix, int wheel) const {
  return (*plan_.Mc)[prefix + std::to_string(wheel)];
}

std::vector<Element*> CombinationLock::controls() const {
  std::vector<Element*> controls;
  for (int wheel = 1; wheel <= std::ssize(plan_.ansarr); ++wheel) {
    controls.push_back(&part(plan_.Curname, wheel));
  }
  if (plan_.Llockname) controls.push_back(plan_.Llockname.get());
  return controls;
}

void CombinationLock::clk_fun(int wheel) {
  overlays_.hideHand();
  scene_.sounds.playsound1("ClickSnd1");
  scene_.beginStep();
  const ElementPtr button = part(plan_.Curname, wheel).ptr();
  button->gotoAndStop(button->frame() + 1);
  // A wheel's last frame is never shown.
  Element& drum = part(plan_.MCurname, wheel);
  // With 11 frames a wheel shows 1 to 10: from 9 it goes to 10, and from 10 back to 1.
  drum.gotoAndStop(drum.frame() + 1 < drum.frameCount() ? drum.frame() + 1 : 1);

  // Decided before the delay, because the delayed step must know whether to turn input on and
  // open() is called without waiting for it. The button is held by pointer so that it is still
  // there when the step runs.
  const bool opens = !plan_.Llockname && mayOpen();
  scene_.after(100, [this, button, opens] {
    button->gotoAndStop(1);
    // An opening lock keeps input off until its clip's next waiting point.
    if (!opens) scene_.enabletrue();
  });
  if (opens) open();
}

void CombinationLock::checkfun_open() {
  scene_.hintnewvar = true;
  overlays_.hideHand();
  scene_.sounds.playsound1("ClickSnd1");
  if (mayOpen()) open();
}

// Answers of 3 and 7 need wheel 1 on frame 3 and wheel 2 on frame 7. Even then the lock stays shut
// while the clue counter, if one is named, is 0.
bool CombinationLock::mayOpen() const {
  int wheel = 0;
  for (const int answer : plan_.ansarr) {
    if (part(plan_.MCurname, ++wheel).frame() != answer) return false;
  }
  return plan_.cluestr.empty() || scene_.record.counter(plan_.cluestr) != 0;
}

void CombinationLock::open() {
  // Disarmed first, so no further press can turn a wheel or open the lock twice.
  armed_.drop();
  for (Element* control : controls()) control->handCursor = false;
  scene_.sounds.playsound(plan_.Soundname);
  scene_.beginStep();
  scene_.record.set(plan_.vstr, plan_.vstr1);
  if (plan_.Llockname) plan_.Llockname->gotoAndStop(2);
  plan_.Mc->gotoAndPlay(plan_.curLabel);
}

}  // namespace fm
