#pragma once

#include <vector>

#include "chapter/hint_overlays.h"

namespace fm {

struct LockPlan {
  ElementPtr Mc;            // holds the wheels and their buttons, and plays when the lock opens
  std::vector<int> ansarr;  // the frame that each wheel must show
  std::string vstr;         // the counter
  int vstr1 = 0;            // its value once the lock is open
  std::string cluestr;      // a counter that must not be 0, or ""
  std::string curLabel;     // where the clip plays from
  std::string Curname;      // the buttons' names, before their number
  std::string MCurname;     // the wheels' names, before their number
  std::string Soundname;
  ElementPtr Llockname;  // the lock button; without one, the last right turn opens the lock
};

// Wheels that turn a frame at each press. One lock is armed at a time.
class CombinationLock {
 public:
  CombinationLock(Scene& scene, HintOverlays& overlays) : scene_(scene), overlays_(overlays) {}

  void openLock(LockPlan plan);

 private:
  void clk_fun(int wheel);
  void checkfun_open();
  bool mayOpen() const;
  void open();
  Element& part(const std::string& prefix, int wheel) const;
  std::vector<Element*> controls() const;

  Scene& scene_;
  HintOverlays& overlays_;
  LockPlan plan_;
  Owner armed_;
};

}  // namespace fm
