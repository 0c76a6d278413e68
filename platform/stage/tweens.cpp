#include "platform/stage/tweens.h"

#include <algorithm>

#include "platform/stage/stage.h"

namespace fm {
namespace {

// In instructions of a script's budget, for each running tween that starting one walks.
constexpr double kWalkedTween = 0.5;

}  // namespace

void Tweens::start(const Owner& owner, Element& element, double seconds, const TweenTo& to,
                   std::function<void()> done) {
  // Those replaced in this frame are still in the list until the next step.
  element.stage().meter().charge(kWalkedTween * static_cast<double>(running_.size()));
  for (const auto& tween : running_) {
    // One that has ended may be running its `done` just now.
    if (tween->element.lock().get() != &element || !tween->life.alive()) continue;
    tween->life = {};
    // Never to be called, it goes at once, and with it whatever it holds.
    tween->done = nullptr;
  }
  Tween tween{owner.lifetime(), element.ptr(), element, to, seconds, 0, std::move(done)};
  if (seconds > 0) {
    // Those of dropped owners go here too, and with them what their `done` holds, even while the
    // frames rest.
    std::erase_if(running_, ended);
    running_.push_back(std::make_shared<Tween>(std::move(tween)));
    return;
  }
  apply(tween, element, 1);
  if (tween.done) tween.done();
}

void Tweens::advance(double seconds) {
  // Twelve steps of 1/24 must make half a second, whatever the rounding.
  constexpr double kSlack = 1e-9;
  for (const auto& tween : std::vector(running_)) {
    const ElementPtr element = tween->element.lock();
    if (!element) tween->life = {};
    if (!tween->life.alive()) continue;
    tween->elapsed += seconds;
    const bool finished = tween->elapsed + kSlack >= tween->duration;
    apply(*tween, *element, finished ? 1 : tween->elapsed / tween->duration);
    if (!finished) continue;
    tween->life = {};
    if (tween->done) tween->done();
  }
  std::erase_if(running_, ended);
}

bool Tweens::idle() const { return std::ranges::all_of(running_, ended); }

bool Tweens::ended(const std::shared_ptr<Tween>& tween) { return !tween->life.alive(); }

void Tweens::apply(const Tween& tween, Element& element, double t) {
  const double way = eased(tween.to.ease, t);
  const auto move = [&](double Placement::*property, std::optional<double> goal) {
    if (goal) element.*property = tween.from.*property * (1 - way) + *goal * way;
  };
  move(&Placement::x, tween.to.x);
  move(&Placement::y, tween.to.y);
  move(&Placement::scaleX, tween.to.scale);
  move(&Placement::scaleY, tween.to.scale);
  move(&Placement::alpha, tween.to.alpha);
}

}  // namespace fm
