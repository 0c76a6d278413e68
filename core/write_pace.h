#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/stage/stage.h"

namespace fm {

// When the one durable write that all asks since the last one merge into runs: once the task that
// asked has returned. The app asks after what the player did, a few times a second at most; a
// package may ask endlessly, so a write that only packages asked for runs at most once a display
// frame, and only while they have had at most kPackageBytesASecond written a second, counted over
// time. Past that it waits, with one Journal error until they are within it again, and merges
// whatever they ask meanwhile: nothing asked is lost, only written later. A write that failed stays
// due: it is made again kRetryAfter later, or at once when another file has been written, as the
// storage has room or is back then.
class WritePace {
 public:
  static constexpr double kFrame = 1000.0 / Stage::kFrameRate;
  static constexpr double kPackageBytesASecond = 128 << 10;
  // What a package pays, in instructions, for an ask that leads to a write: about what a durable
  // write costs, and one more for each kBytesAnInstruction bytes that the file took when last
  // written, so that the largest file still leaves most of a frame's budget. An ask that merges
  // into a write that is already due costs little, as it adds no work.
  static constexpr double kWriteCost = 50'000;
  static constexpr double kBytesAnInstruction = 16;
  static constexpr double kMergedAskCost = 1'000;
  // Often enough that room made on a full disk is soon used, rarely enough to cost nothing.
  static constexpr double kRetryAfter = 2000;

  // `write` writes the file `name` and gives the bytes it wrote, or 0.
  WritePace(Stage& stage, std::string name, std::function<std::size_t()> write)
      : scheduler_(stage.scheduler()),
        meter_(stage.meter()),
        journal_(stage.journal()),
        name_(std::move(name)),
        write_(std::move(write)) {}

  // Charges the package whose script runs now, if any, before anything is asked: it may throw.
  void ask();
  bool asked() const { return asked_; }
  // Writes at once, asked or not, and merges whatever waited into it.
  void writeNow();
  // The last write did not reach the storage: it is asked again, by the app.
  void failed();
  // Another file was written, so the storage works: a write that waits since a failure runs now.
  void retry();

 private:
  double due() const;
  void schedule();
  // What packages may still have written now; below 0 while they are past their budget.
  double allowanceAt(double time) const;

  Scheduler& scheduler_;
  const WorkMeter& meter_;
  Journal& journal_;
  std::string name_;
  std::function<std::size_t()> write_;
  std::size_t lastWritten_ = 0;
  bool asked_ = false;
  bool askedByApp_ = false;
  bool askedByPackage_ = false;
  std::optional<double> retryAt_;  // while a failed write waits to be made again
  double lastWrite_ = -std::numeric_limits<double>::infinity();
  double allowance_ = kPackageBytesASecond;
  double allowanceTime_ = 0;
  bool overBudget_ = false;  // and told so
  std::optional<double> scheduled_;
  Owner timer_;
};

}  // namespace fm
