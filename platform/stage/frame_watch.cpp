/*
 * Judges the watched packages after each turn of the app by two separate measures. `pastBounds`
 * follows how long a package's overrun flag has been raised anew in the turns that ran frames, and
 * `slowFor_` adds up the real time of consecutive slow turns. Either one leads to `stop`, which
 * hands the entry to a scheduled task, while `turnEnded` takes it off the list at once so that it
 * is not stopped twice.
 */
#include "platform/stage/frame_watch.h"

#include <algorithm>

namespace fm {

FrameWatch::FrameWatch(Stage& stage, Signal<std::optional<double>>& turnEnded) : stage_(stage) {
  turnEnded.connect(owner_, [this](std::optional<double> real) { this->turnEnded(real); });
}

void FrameWatch::watch(const Owner& owner, PackagePtr package, std::function<bool()> shown,
                       std::function<void()> stop) {
  // Only what its content does from now on counts.
  package->load().overran = false;
  watched_.push_back({owner.lifetime(), std::move(package), std::move(shown), std::move(stop)});
}

FrameWatch::Held FrameWatch::longestHeld(const std::string& package) const {
  const auto found = longest_.find(package);
  return found == longest_.end() ? Held{} : found->second;
}

void FrameWatch::turnEnded(std::optional<double> realMilliseconds) {
  std::erase_if(watched_, [](const Watched& watched) { return !watched.life.alive(); });
  // A turn without frames neither extends nor breaks a run of overruns, because `pastBounds` is
  // then not asked.
  const bool framed = std::exchange(frames_, stage_.framesRun()) != stage_.framesRun();
  // Turns of 300 and 400 ms add up to 700, and one of 100 sets the sum back to 0. A turn without a
  // measured time leaves it as it is.
  if (realMilliseconds) slowFor_ = *realMilliseconds > kSlowTurn ? slowFor_ + *realMilliseconds : 0;
  for (auto watched = watched_.begin(); watched != watched_.end();) {
    if (!watched->shown()) {
      // What happens while the content is hidden does not count, so its run starts afresh when it
      // is shown again.
      watched->package->load().overran = false;
      watched->overSince.reset();
    } else if (framed && pastBounds(*watched)) {
      stop(std::move(*watched), "its content turned work away in every frame for 3 s");
      watched = watched_.erase(watched);
      continue;
    } else {
      Held& longest = longest_[watched->package->name()];
      longest.inSlowTurns = std::max(longest.inSlowTurns, slowFor_);
    }
    ++watched;
  }
  if (slowFor_ < kHeldFor) return;
  // Starting over gives whatever is shown next its own full 3 s before it can be blamed.
  slowFor_ = 0;
  const auto last = std::ranges::find_if(watched_.rbegin(), watched_.rend(),
                                         [](const Watched& watched) { return watched.shown(); });
  if (last == watched_.rend()) return;
  stop(std::move(*last), "every turn of the app took longer than 250 ms for 3 s");
  // The base of a reverse iterator lies one past its element, so the base of the next one is the
  // element itself.
  watched_.erase(std::next(last).base());
}

// What a timer's turn turned away counts with the frames that follow, as in the window, where a
// turn holds both.
bool FrameWatch::pastBounds(Watched& watched) {
  const double now = stage_.scheduler().now();
  // Taking the flag down makes each turn with frames prove a new overrun.
  if (!std::exchange(watched.package->load().overran, false)) {
    watched.overSince.reset();
    return false;
  }
  if (!watched.overSince) watched.overSince = now;
  Held& longest = longest_[watched.package->name()];
  longest.pastBounds = std::max(longest.pastBounds, now - *watched.overSince);
  return now - *watched.overSince >= kHeldFor;
}

void FrameWatch::stop(Watched watched, const std::string& why) {
  // The owner may drop the package before the task runs, so its life is checked again there.
  stage_.scheduler().after(owner_, 0, [this, watched = std::move(watched), why] {
    if (!watched.life.alive()) return;
    stage_.journal().error(watched.package->name() + " was stopped: " + why);
    stopped_.insert(watched.package->name());
    watched.stop();
  });
}

}  // namespace fm
