/*
 * Switches the shell between states and swaps the one view in the screen layer.
 */
#include "core/screens.h"

#include <array>

namespace fm {

std::string_view labelOf(Screen screen) {
  constexpr std::array<std::string_view, 17> kLabels = {
      "",        "declaration",  "purchase",  "ganalytics",     "admob", "promote",
      "coremob", "preloader",    "Maintitle", "Title",          "",      "game page",
      "achieve", "profilepanel", "MainLevel", "selectionLevel", "LangBg"};
  // States count from 1 and skip 11, hence the blank there: gamePage, 12, reads index 11, "game
  // page".
  return kLabels.at(static_cast<std::size_t>(screen) - 1);
}

Screens::Screens(Stage& stage, Display& display)
    : stage_(stage), layer_(display.layer(Layer::Screen)), view_(stage.createHolder("")) {}

void Screens::go(Screen screen) {
  if (screen == current_) return;
  current_ = screen;
  // Ends the old visit's work before listeners and the set-up start what belongs to the new one.
  visit_.drop();
  entering.emit(screen);
  if (const auto setUp = setUps_.find(screen); setUp != setUps_.end()) setUp->second();
}

Element& Screens::show(const std::string& symbol) {
  view_->remove();
  view_ = stage_.create(symbol);
  return layer_.add(view_);
}

}  // namespace fm
