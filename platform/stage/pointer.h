#pragma once

#include <memory>

#include "platform/stage/element.h"

namespace fm {

// The finger or the mouse: turns the device's reports into input events on the stage's elements.
class Pointer {
 public:
  explicit Pointer(Stage& stage) : stage_(stage) {}

  // Reports of the device, in stage coordinates.
  void press(Point point);
  void move(Point point);
  void release(Point point);
  void leave();

  Point position() const { return position_; }
  // The innermost element under `point` that takes input; the stage's root when there is none.
  Element& targetAt(Point point) const;
  bool wantsHandCursor() const;
  bool isPressing(const Element& element) const;

  // `element` follows the pointer, with its origin under it, until stopDrag.
  void startDrag(Element& element);
  void stopDrag() { dragged_.reset(); }

  // Runs the handlers of `target`, then those of each ancestor.
  void dispatch(Input input, Element& target);

  // A tap is a press and its release; this counts the presses. What leaves the app waits for the
  // handlers of a tap, so that content cannot make it happen on its own.
  int taps() const { return taps_; }
  bool handlingTap() const { return handlingTap_; }

 private:
  // Marks the handlers that run for the lifetime of this object as those of the current tap.
  class HandlingTap;

  void track(Point point);
  void follow();

  Stage& stage_;
  Point position_;
  std::weak_ptr<Element> hovered_;
  std::weak_ptr<Element> pressed_;
  std::weak_ptr<Element> dragged_;
  int taps_ = 0;
  bool handlingTap_ = false;
};

}  // namespace fm
