#include "core/write_pace.h"

#include <algorithm>
#include <utility>

namespace fm {

void WritePace::ask() {
  meter_.charge(asked_ ? kMergedAskCost
                       : kWriteCost + static_cast<double>(lastWritten_) / kBytesAnInstruction);
  asked_ = true;
  (meter_.charging() ? askedByPackage_ : askedByApp_) = true;
  // The app's own ask brings forward a write that waits for the frame or the packages' budget.
  if (!scheduled_ || due() < *scheduled_) schedule();
}

void WritePace::writeNow() {
  const double now = scheduler_.now();
  allowance_ = allowanceAt(now);
  allowanceTime_ = now;
  const bool byPackage = askedByPackage_;
  asked_ = askedByApp_ = askedByPackage_ = false;
  scheduled_.reset();
  timer_.drop();
  lastWrite_ = now;
  const std::size_t bytes = write_();
  if (bytes != 0) lastWritten_ = bytes;
  if (byPackage) allowance_ -= static_cast<double>(bytes);
  if (allowance_ >= 0) overBudget_ = false;
}

double WritePace::due() const {
  const double now = scheduler_.now();
  if (askedByApp_) return now;
  const double inBudget = allowanceTime_ - std::min(allowance_, 0.0) / kPackageBytesASecond * 1000;
  return std::max({now, lastWrite_ + kFrame, inBudget});
}

void WritePace::schedule() {
  if (!askedByApp_ && allowance_ < 0 && !std::exchange(overBudget_, true)) {
    journal_.error(name_ + " waits: packages have had more than " +
                   std::to_string(static_cast<long>(kPackageBytesASecond)) +
                   " bytes a second written");
  }
  const double due = this->due();
  timer_.drop();
  scheduled_ = due;
  scheduler_.after(timer_, due - scheduler_.now(), [this] {
    scheduled_.reset();
    if (asked_) writeNow();
  });
}

double WritePace::allowanceAt(double time) const {
  return std::min(kPackageBytesASecond,
                  allowance_ + (time - allowanceTime_) / 1000 * kPackageBytesASecond);
}

}  // namespace fm
