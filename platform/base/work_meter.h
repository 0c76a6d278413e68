#pragma once

#include <functional>
#include <utility>

namespace fm {

// Pays for work done on its behalf, in instructions of its budget.
class Payer {
 public:
  // Throws when the budget is spent; the work must then not be done.
  virtual void charge(double instructions) = 0;

 protected:
  ~Payer() = default;
};

// Pays for nothing: for what the app does on its own account inside a script's call, such as
// what it does about a failure of the script or about a chapter that leaves.
class AppsOwnWork final : public Payer {
 public:
  void charge(double /*instructions*/) override {}
};

// Who pays for the work that the app does right now. While a package's script runs, its
// interpreter pays, so that the code below an offered name charges what it really does (a durable
// write, a decode, a request) and a package cannot buy dear work at the price of a call. Work
// outside any script is the app's own and costs nothing.
//
//   stage.meter().charge(kDurableWrite);  // before the work, as it may throw
class WorkMeter {
 public:
  void charge(double instructions) const {
    if (payer_) payer_->charge(instructions);
  }
  bool charging() const { return payer_ != nullptr; }

  // Real milliseconds from any start, where the device lends a clock, as the window does: scripts
  // then also have a deadline of real time in each frame, for work that no count sees. The driver
  // runs without one, so that nothing in a test depends on how fast the machine is.
  std::function<double()> realTime;

  // Makes `payer` pay for as long as it lives; whoever paid before pays again afterwards.
  class Paying {
   public:
    Paying(WorkMeter& meter, Payer& payer)
        : meter_(meter), before_(std::exchange(meter.payer_, &payer)) {}
    ~Paying() { meter_.payer_ = before_; }
    Paying(const Paying&) = delete;
    Paying& operator=(const Paying&) = delete;

   private:
    WorkMeter& meter_;
    Payer* before_;
  };

 private:
  Payer* payer_ = nullptr;
};

}  // namespace fm
