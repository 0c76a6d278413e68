#pragma once

#include <functional>
#include <map>
#include <string_view>

#include "core/display.h"

namespace fm {

// The shell's states. Some rules compare their order, so the numbers are fixed.
enum class Screen {
  launch = 1,
  declaration,
  purchase,
  ganalytics,
  admob,
  promote,
  coremob,
  preloader,
  Maintitle,
  Title,
  gamePage = 12,  // the loading page and the running chapter
  achieve,
  profilepanel,
  MainLevel,       // case selection
  selectionLevel,  // chapter selection
  LangBg,          // language selection
};

std::string_view labelOf(Screen screen);

// Which state the shell is in, and what that state shows.
class Screens {
 public:
  Screens(Stage& stage, Display& display);

  Screen current() const { return current_; }
  // `setUp` runs on every entry of `screen`.
  void bind(Screen screen, std::function<void()> setUp) { setUps_[screen] = std::move(setUp); }
  // Does nothing when `screen` is the current one.
  void go(Screen screen);
  // Emitted on every entry, before the set-up.
  Signal<Screen> entering;

  // Replaces the view with a new instance of `symbol`.
  Element& show(const std::string& symbol);
  Element& view() const { return *view_; }
  // Owns what lasts for the current visit: it is dropped on the next change of state.
  const Owner& visit() const { return visit_; }

  // The screen that the achievements page returns to.
  Screen currLabel = Screen::Title;

 private:
  Stage& stage_;
  Element& layer_;
  Screen current_ = Screen::launch;
  std::map<Screen, std::function<void()>> setUps_;
  ElementPtr view_;
  Owner visit_;
};

}  // namespace fm
