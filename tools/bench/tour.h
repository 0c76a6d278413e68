#pragma once

#include "tools/driver/driver.h"

namespace fm {

// Takes the daily gift and chooses a language, which leads to the title screen.
void passFirstLaunch(Driver& driver);
// From a first launch through the app's screens and panels, and through chapter 1 to its end.
void playThrough(Driver& driver);
// From the title screen into chapter 1, and back.
void enterAndLeaveChapter(Driver& driver);

}  // namespace fm
