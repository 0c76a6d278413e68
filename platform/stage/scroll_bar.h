#pragma once

#include <functional>

#include "platform/stage/element.h"

namespace fm {

// Makes a vertical scroll bar of art with the children mcTrack, mcTrack.mcDrag (the thumb, which
// slides along the track's touch area), mcUpLeft and mcDownRight. It reports positions from 0 to 1.
class ScrollBar {
 public:
  // `step` is how far an arrow button moves the position.
  ScrollBar(Element& art, double step, std::function<void(double)> changed);

  double position() const { return position_; }
  // Moves the thumb without a report.
  void setPosition(double position);

 private:
  void change(double position);
  double positionAt(Point onStage) const;
  // The stretch of the track in which the thumb's origin may lie.
  Rect travel() const;

  ElementPtr track_;
  ElementPtr thumb_;
  std::function<void(double)> changed_;
  double position_ = 0;
  Owner owner_;
  Owner drag_;
};

}  // namespace fm
