#pragma once

#include <cstdio>
#include <string>

namespace fm {

// Prints each figure beside its unit and, where there is one, its budget.
struct Report {
  static void note(const std::string& what, double figure, const char* unit) {
    std::printf("%-66s %8.2f %s\n", what.c_str(), figure, unit);
  }
  void check(const std::string& what, double figure, const char* unit, double budget) {
    const bool met = figure <= budget;
    std::printf("%-66s %8.2f %-7s budget %6.1f  %s\n", what.c_str(), figure, unit, budget,
                met ? "ok" : "MISS");
    std::fflush(stdout);
    missed = missed || !met;
  }
  bool missed = false;
};

}  // namespace fm
