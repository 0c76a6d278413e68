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
class Display {
 public:
  explicit Display(Stage& stage);

  Element& layer(Layer layer) const { return *layers_.at(static_cast<std::size_t>(layer)); }
  // A new, hidden instance of `symbol` in `layer`, named `name` or else after the symbol.
  ElementPtr place(Layer layer, const std::string& symbol, const std::string& name = "");

 private:
  Stage& stage_;
  std::vector<ElementPtr> layers_;
};

// Shows `panel` in the current language, in front of the others of its layer.
void present(Element& panel);

// In instructions, what an opener that packages may call charges the package whose script calls
// it: about what showing a panel costs, a walk of its texts and the layout of some. An opener
// charges before it changes anything, so that one refused leaves no half-shown panel behind.
inline constexpr double kOpeningCost = 10'000;

}  // namespace fm
