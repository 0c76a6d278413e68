#pragma once

#include <vector>

#include "chapter/scene.h"

namespace fm {

// Tiles q1, q2, ... that the player swaps two at a time. A tile's frame is the picture it shows;
// the tiles themselves keep their places.
class TileSwap {
 public:
  explicit TileSwap(Scene& scene) : scene_(scene) {}

  // Sets `board` up with the pictures `start`; `solved` runs once it shows `goal`.
  void funz1(Element& board, std::vector<int> start, std::vector<int> goal, ScriptFunction solved);

 private:
  void reset();
  // A press on the reset button.
  void reset_fun();
  void puz1_fun(Element& tile);
  void slide(const ElementPtr& first, const ElementPtr& second);
  void resetfun65();
  void puz1_check();

  Scene& scene_;
  std::vector<ElementPtr> tiles_;
  std::vector<int> puz1_Arr_;    // the start
  std::vector<int> puz1_final_;  // the goal
  ScriptFunction solved_;
  ElementPtr puz1_mc11_;  // the tile chosen first
  Owner armed_;
};

}  // namespace fm
