#pragma once

#include "tools/bench/report.h"

namespace fm {

// Each measures one group of figures and adds them to the report.
void measureFrames(Report& report);
void measureBusiest(Report& report);
void measureWrites(Report& report);
void measureRounds(Report& report);
void measureIdleWindow(Report& report);
void measureHostile(Report& report);
void measurePackages(Report& report);

}  // namespace fm
