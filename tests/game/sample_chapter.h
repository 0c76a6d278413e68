#pragma once

#include "tools/driver/driver.h"

namespace fm {

// The steps of the sample chapter, by touches. Each waits until the next can be taken.

inline void hangSampleBells(Driver& game) {
  for (const char* bell : {"obj1", "obj2", "obj3"}) {
    game.tap(bell);
    game.wait(800);
  }
  game.drag("mcContainer.i1", "mc1");
  game.wait(2500);
}

// From the room or the chest's close-up to the completion; a chest that is open stays so.
inline void finishSample(Driver& game) {
  if (game.scene() == "main1") game.tap("zoom1");
  for (const auto& [wheel, digit] : {std::pair{"1", 4}, {"2", 2}, {"3", 6}}) {
    while (game.record("puzzle2").toInt() == 0 &&
           game.frame(std::string("mc2.a") + wheel) != digit) {
      game.tap(std::string("mc2.n") + wheel);
      game.wait(150);
    }
  }
  game.wait(1000);
  game.tap("mc2.oc");
  game.untilScene("cong");
}

}  // namespace fm
