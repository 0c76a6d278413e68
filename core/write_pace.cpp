/*
 * Merges the asks for one durable write and picks when it runs. Asks and failures leave flags and
 * a retry time; due() turns these into a moment, schedule() sets the single timer for it, and
 * writeNow() clears them before it writes. Writes that packages asked for draw on a byte allowance
 * that refills with time.
 */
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
  // Cleared before write_() runs, so that an ask or a failure reported during the write stays and
  // schedules the next one.
  asked_ = askedByApp_ = askedByPackage_ = false;
  scheduled_.reset();
  retryAt_.reset();
  timer_.drop();
  lastWrite_ = now;
  const std::size_t bytes = write_();
  if (bytes != 0) lastWritten_ = bytes;
  // May fall below 0: 196608 bytes against a full allowance of 131072 leave -65536, which due()
  // turns into a wait of 500 ms.
  if (byPackage) allowance_ -= static_cast<double>(bytes);
  if (allowance_ >= 0) overBudget_ = false;
}

void WritePace::failed() {
  asked_ = true;
  retryAt_ = scheduler_.now() + kRetryAfter;
  if (!scheduled_ || due() < *scheduled_) schedule();
}

void WritePace::retry() {
  if (!retryAt_) return;
  retryAt_ = scheduler_.now();
  schedule();
}

double WritePace::due() const {
  const double now = scheduler_.now();
  if (askedByApp_) return now;
  double due = retryAt_.value_or(std::numeric_limits<double>::infinity());
  if (askedByPackage_) {
    const double inBudget =
        allowanceTime_ - std::min(allowance_, 0.0) / kPackageBytesASecond * 1000;
    due = std::min(due, std::max(lastWrite_ + kFrame, inBudget));
  }
  return std::max(now, due);
}

void WritePace::schedule() {
  // The exchange lets the error through once; writeNow() arms it again when the allowance is back
  // at 0 or more.
  if (askedByPackage_ && !askedByApp_ && allowance_ < 0 && !std::exchange(overBudget_, true)) {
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
