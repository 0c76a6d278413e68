#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/base/ease.h"
#include "platform/stage/element.h"

namespace fm {

struct TweenTo {
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> scale;
  std::optional<double> alpha;
  Ease ease = Ease::Out;
};

// Moves, scales and fades elements, one step each display frame.
class Tweens {
 public:
  // Replaces a running tween of the same element, whose `done` is then never called. With 0
  // seconds the tween ends, and `done` runs, before this returns.
  void start(const Owner& owner, Element& element, double seconds, const TweenTo& to,
             std::function<void()> done = {});
  void advance(double seconds);
  // Also once the owners of all that are left have dropped them, before the next step clears them.
  bool idle() const;

 private:
  struct Tween {
    Lifetime life;
    std::weak_ptr<Element> element;
    Placement from;
    TweenTo to;
    double duration = 0;
    double elapsed = 0;
    std::function<void()> done;
  };
  static void apply(const Tween& tween, Element& element, double t);
  static bool ended(const std::shared_ptr<Tween>& tween);

  std::vector<std::shared_ptr<Tween>> running_;
};

}  // namespace fm
