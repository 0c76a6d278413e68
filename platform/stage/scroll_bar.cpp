/*
 * Converts between a position from 0 to 1 and the thumb's y within its travel. The arrows move and
 * report at once through `change`, whereas a press on the track starts a drag that moves the thumb
 * silently and reports when it ends.
 */
#include "platform/stage/scroll_bar.h"

#include <algorithm>

#include "platform/stage/stage.h"

namespace fm {

ScrollBar::ScrollBar(Element& art, double step, std::function<void(double)> changed)
    : track_(art["mcTrack"].ptr()),
      thumb_((*track_)["mcDrag"].ptr()),
      changed_(std::move(changed)) {
  art["mcUpLeft"].onPress(owner_, [this, step] { change(position_ - step); });
  art["mcDownRight"].onPress(owner_, [this, step] { change(position_ + step); });
  track_->on(Input::Press, owner_, "", [this](const InputEvent& press) {
    // The finger may wander off the track, so the whole stage follows it.
    Element& stage = track_->stage().top();
    stage.on(Input::Move, drag_, "",
             [this](const InputEvent& move) { setPosition(positionAt(move.position)); });
    for (const Input end : {Input::Release, Input::Leave}) {
      stage.on(end, drag_, "", [this](const InputEvent&) {
        // Ends the Move, Release and Leave handlers together. The one running is a copy, so it can
        // still report afterwards.
        drag_.drop();
        changed_(position_);
      });
    }
    setPosition(positionAt(press.position));
  });
  setPosition(0);
}

void ScrollBar::setPosition(double position) {
  position_ = std::clamp(position, 0.0, 1.0);
  const Rect range = travel();
  thumb_->y = range.y + range.height * position_;
}

void ScrollBar::change(double position) {
  setPosition(position);
  changed_(position_);
}

double ScrollBar::positionAt(Point onStage) const {
  const Rect range = travel();
  // Puts the thumb's centre under the finger. With a track from 0 to 200 and a thumb from -20 to
  // 20, the travel starts at 20 and is 160 long, so a press at 100 gives 80 / 160 = 0.5.
  const double origin = track_->fromStage(onStage).y - thumb_->localBounds().centre().y;
  // A thumb as tall as its track has nowhere to go, and the division would fail.
  return range.height > 0 ? (origin - range.y) / range.height : 0;
}

Rect ScrollBar::travel() const {
  const Rect track = track_->ownRect();
  const Rect thumb = thumb_->localBounds();
  return {track.x, track.y - thumb.y, track.width, track.height - thumb.height};
}

}  // namespace fm
