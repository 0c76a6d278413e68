#pragma once

#include <string>

#include "platform/stage/stage.h"

namespace fm {

// Back to front.
enum class Layer {
  Screen,
  Chapter,
  Banner,
  Rewards,  // daily gift, level-end reward, update and invite rewards
  Popups,   // privacy, invite, news, contact, update, rating, sign-in
  PayPanels,
  EarnCoins,
  Achievement,
  Notices,
  Confirm,
  Exit,
  Pause,
  Developer,
};

// The app's part of the stage: one holder for each layer.
//
// A panel opened over another covers it with its shade, and the one beneath steps aside until it
// is shown again: the panels of the layers above the chapter, and those that a screen or a chapter
// shows itself and hands to `stepsAside`, so that no corner or trim of theirs shows around the
// panel in front. That is settled after each handler, from whatever then shows.
class Display {
 public:
  explicit Display(Stage& stage);

  Element& layer(Layer layer) const { return *layers_.at(static_cast<std::size_t>(layer)); }
  // A new, hidden instance of `symbol` in `layer`, named `name` or else after the symbol.
  ElementPtr place(Layer layer, const std::string& symbol, const std::string& name = "");
  // A panel of a screen or a chapter, which steps aside while one of the layers' covers it. It is
  // forgotten as it goes.
  void stepsAside(Element& panel);

 private:
  void stepAside();

  Stage& stage_;
  std::vector<ElementPtr> layers_;
  std::vector<std::weak_ptr<Element>> ownPanels_;
  Owner owner_;
};

// Shows `panel` in the current language, in front of the others of its layer.
void present(Element& panel);

// In instructions, what an opener that packages may call charges the package whose script calls
// it: about what showing a panel costs, a walk of its texts and the layout of some. An opener
// charges before it changes anything, so that one refused leaves no half-shown panel behind.
inline constexpr double kOpeningCost = 10'000;

}  // namespace fm
