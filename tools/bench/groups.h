#pragma once

#include <string>
#include <vector>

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
// The rows that `measureHostile` plays: those whose names hold one of these; all when empty.
extern std::vector<std::string> hostileRows;

}  // namespace fm
