/*
 * Keeps a set of reached milestones and turns its size into a percentage for the meter and the
 * record. Marking only adds to the set; hintloadfun recounts, stores and shows. build empties the
 * set and refills it from the record's counters.
 */
#include "chapter/progress_meter.h"

#include <algorithm>

namespace fm {
namespace {

constexpr int kBarFace = 1;
constexpr int kNumberFace = 2;

}  // namespace

void ProgressMeter::build() {
  display_["ProgressMc"].onPress(scene_.run, [this] { progresslevel(); });
  seeHintArr3_.clear();
  markFromCounters();
  hintloadfun();
}

void ProgressMeter::mark(int milestone) {
  // Numbers outside the rules' list are dropped, so the share stays within 0 to 100.
  if (milestone >= 1 && milestone <= std::ssize(scene_.rules.milestones)) {
    seeHintArr3_.insert(milestone);
  }
}

void ProgressMeter::markFromCounters() {
  int milestone = 0;
  for (const Threshold& goal : scene_.rules.milestones) {
    ++milestone;
    if (scene_.reached(goal)) mark(milestone);
  }
}

void ProgressMeter::hintloadfun() {
  const int total = std::max(1, static_cast<int>(scene_.rules.milestones.size()));
  // With 3 of 7 marked, 300 / 7 gives 42, and incval is 14. The minimum of 1 for total avoids a
  // division by zero.
  pcount_ = static_cast<int>(seeHintArr3_.size()) * 100 / total;
  scene_.record.set("pcount", pcount_);
  scene_.record.set("incval", 100 / total);
  show();
}

void ProgressMeter::progresslevel() {
  Element& meter = display_["ProgressMc"];
  meter.gotoAndStop(meter.frame() == kBarFace ? kNumberFace : kBarFace);
  show();
}

void ProgressMeter::show() {
  Element& meter = display_["ProgressMc"];
  meter["Txt"].setText(std::to_string(pcount_));
  if (meter.frame() == kBarFace) meter["lbar"].gotoAndStop(pcount_);
}

}  // namespace fm
