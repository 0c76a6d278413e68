#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/stage/stage.h"

namespace fm {

// Stops a package whose content keeps the frames from the player, whatever its scripts call: one
// whose bounds turn work away in every frame for `kHeldFor` in a row, as its ContentLoad tells, or
// the one shown last while every turn of the app takes longer than `kSlowTurn` for `kHeldFor` in
// a row, where the device tells how long its turns take. It looks after each turn of the app, and
// stops a package in a task of its own, outside the package's calls.
class FrameWatch {
 public:
  // Six display frames and more, with input as late: no screen of the game's own comes near it.
  static constexpr double kSlowTurn = 250;
  static constexpr double kHeldFor = 3000;

  FrameWatch(Stage& stage, Signal<std::optional<double>>& turnEnded);

  // Watches `package` until `owner` drops it, while `shown` says that it is shown; a package that
  // is watched anew is the one shown last. `stop` is called once, after one Journal error, and the
  // watch ends with it.
  void watch(const Owner& owner, PackagePtr package, std::function<bool()> shown,
             std::function<void()> stop);

  // The longest that a package, by name, has held the frames so far, in milliseconds: past its
  // bounds on the app's clock, and shown in slow turns on the real one.
  struct Held {
    double pastBounds = 0;
    double inSlowTurns = 0;
  };
  Held longestHeld(const std::string& package) const;
  // Whether a package of that name has been stopped since the app started.
  bool stopped(const std::string& package) const { return stopped_.contains(package); }

 private:
  struct Watched {
    Lifetime life;
    PackagePtr package;
    std::function<bool()> shown;
    std::function<void()> stop;
    std::optional<double> overSince;  // on the app's clock
  };

  void turnEnded(std::optional<double> realMilliseconds);
  // After a turn with frames: whether the package's bounds have turned work away for good.
  bool pastBounds(Watched& watched);
  void stop(Watched watched, const std::string& why);

  Stage& stage_;
  std::vector<Watched> watched_;  // the one shown last at the end
  std::uint64_t frames_ = 0;      // run by the end of the last turn
  double slowFor_ = 0;            // real milliseconds of slow turns in a row
  std::map<std::string, Held> longest_;
  std::set<std::string> stopped_;
  Owner owner_;
};

}  // namespace fm
