/*
 * Runs a puzzle in which two tiles are pressed in turn and exchange pictures. funz1 arms the tiles
 * and shows the start; the first press is remembered, and a second on another tile begins a step
 * with input off: pause, slide, pause, check. puz1_check ends the step by giving input back, and
 * runs solved_ when the frames match the goal.
 */
#include "chapter/tile_swap.h"

#include <algorithm>

namespace fm {
namespace {

constexpr double kPauseMilliseconds = 200;  // before the slide and after it
constexpr double kSlideSeconds = 0.5;

// A glow alone is hard to see on a bright picture, so a chosen tile also lifts off the board.
void markChosen(Element& tile, bool chosen) {
  constexpr double kLift = 1.08;
  // Scales from the resting placement, not the present scale, so marking a tile twice doesn't
  // enlarge it twice.
  const Placement& rest = tile.node().placement;
  tile.scaleX = rest.scaleX * (chosen ? kLift : 1);
  tile.scaleY = rest.scaleY * (chosen ? kLift : 1);
  tile.glow = chosen ? std::optional(Glow{}) : std::nullopt;
}

}  // namespace

void TileSwap::funz1(Element& board, std::vector<int> start, std::vector<int> goal,
                     ScriptFunction solved) {
  armed_.drop();
  puz1_Arr_ = std::move(start);
  puz1_final_ = std::move(goal);
  solved_ = std::move(solved);
  board.stop();
  tiles_.clear();
  for (std::size_t k = 1; k <= puz1_Arr_.size(); ++k) {
    Element& tile = board["q" + std::to_string(k)];
    tile.handCursor = true;
    tile.onPress(armed_, [this, &tile] { puz1_fun(tile); });
    tiles_.push_back(tile.ptr());
  }
  if (Element* button = board.find("reset1")) {
    button->onPress(armed_, [this] { reset_fun(); });
  }
  reset();
}

void TileSwap::reset() {
  resetfun65();
  for (std::size_t i = 0; i < tiles_.size(); ++i) tiles_[i]->gotoAndStop(puz1_Arr_[i]);
}

void TileSwap::reset_fun() {
  reset();
  scene_.sounds.click();
}

void TileSwap::puz1_fun(Element& tile) {
  scene_.sounds.click();
  tile.bringToFront();
  markChosen(tile, true);
  if (!puz1_mc11_) {
    puz1_mc11_ = tile.ptr();
  } else if (puz1_mc11_.get() == &tile) {
    resetfun65();
  } else {
    scene_.beginStep();
    scene_.after(kPauseMilliseconds,
                 [this, first = puz1_mc11_, second = tile.ptr()] { slide(first, second); });
  }
}

void TileSwap::slide(const ElementPtr& first, const ElementPtr& second) {
  const Point firstHome = first->position();
  const Point secondHome = second->position();
  const auto tweenEndFun65 = [=, this] {
    // The slide is undone and only the frames stay swapped: if q1 showed 3 and q2 showed 1, q1 is
    // back home showing 1. So tiles_ keeps its order for the check.
    const int firstPicture = first->frame();
    first->gotoAndStop(second->frame());
    second->gotoAndStop(firstPicture);
    first->moveTo(firstHome);
    second->moveTo(secondHome);
    resetfun65();
    scene_.after(kPauseMilliseconds, [this] { puz1_check(); });
  };
  scene_.tween(*first, kSlideSeconds, {secondHome.x, secondHome.y});
  scene_.tween(*second, kSlideSeconds, {firstHome.x, firstHome.y}, tweenEndFun65);
}

void TileSwap::resetfun65() {
  puz1_mc11_.reset();
  for (const ElementPtr& tile : tiles_) markChosen(*tile, false);
}

void TileSwap::puz1_check() {
  scene_.enabletrue();
  if (!std::ranges::equal(tiles_, puz1_final_, {}, &Element::frame)) return;
  armed_.drop();
  // Emptied before the call, so that a script which sets up a new board from here keeps its new
  // solved_.
  std::exchange(solved_, {})();
}

}  // namespace fm
