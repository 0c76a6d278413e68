#include "chapter/inventory_scroll.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {

constexpr double kWindowHeight = 300;
constexpr double kArrowStep = 100;  // two slots

}  // namespace

void InventoryScroll::ScrollbarContentExampleView() {
  bar_.emplace(scene_["_mcScrollbar"], kArrowStep / travel(),
               scene_.run.guard([this](double position) { update(position); }));
}

void InventoryScroll::jumpToTop() {
  // As a tween, so that it replaces a scroll that is still running.
  scene_.tween(list(), 0, {.y = 0});
  bar_->setPosition(0);
}

double InventoryScroll::travel() const {
  return std::max(1.0, list().localBounds().height - kWindowHeight);
}

void InventoryScroll::update(double position) {
  if (display_.menuOpen()) return;
  overlays_.GlowVisFalseFun();
  scene_.sounds.click();
  scene_.tween(list(), 0.5, {.y = -std::round(travel() * position), .ease = Ease::ExponentialOut},
               [this] { arrived.emit(); });
}

}  // namespace fm
