/*
 * Turns the reports of the device into events. `track` records the position, moves the dragged
 * element and sends Out and Over when the hovered element changes; then the event itself goes to
 * the target and its ancestors through `dispatch`. Since each dispatch settles the stage, the tree
 * may differ between two events of one report, and targets are looked up again after tracking.
 * Hovered, pressed and dragged elements are held weakly, so the pointer does not keep removed ones
 * alive.
 */
#include "platform/stage/pointer.h"

#include <utility>

#include "platform/stage/stage.h"

namespace fm {
namespace {

// `touched` without a target: the touch belongs to the nearest element above that can be one.
struct Hit {
  bool touched = false;
  Element* target = nullptr;
};

bool isInputText(const Element& element) {
  const auto* text = std::get_if<TextArt>(&element.node().art);
  return text && text->editable;
}

Hit hitTest(Element& element, Point inParent) {
  const auto* clip = std::get_if<ClipArt>(&element.node().art);
  if (!element.visible || element.aside ||
      !(element.takesInput || (clip && element.childrenTakeInput)))
    return {};
  const Matrix matrix = element.toParent();
  // An element scaled to nothing has no inverse, and no point can lie on it.
  if (!matrix.invertible()) return {};
  const Point point = matrix.inverted().map(inParent);
  if (clip && clip->window && !clip->window->contains(point)) return {};

  const bool canBeTarget = (clip && !element.name.empty()) || isInputText(element);
  const Hit own{true, canBeTarget ? &element : nullptr};
  // Later children are drawn over earlier ones, so the search goes from the last to the first.
  for (std::size_t index = element.children().size(); index-- > 0;) {
    const Hit hit = hitTest(*element.children()[index], point);
    if (hit.target && element.childrenTakeInput) return hit;
    // A touched child that is no target itself passes the touch up: a picture in a clip named
    // "play" makes the clip the target. Without `takesInput` here, the search goes on among the
    // children behind.
    if (hit.touched && element.takesInput) return own;
  }
  return element.takesInput && element.ownRect().contains(point) ? own : Hit{};
}

}  // namespace

class Pointer::HandlingTap {
 public:
  explicit HandlingTap(Pointer& pointer)
      : pointer_(pointer), before_(std::exchange(pointer.handlingTap_, true)) {}
  ~HandlingTap() { pointer_.handlingTap_ = before_; }
  HandlingTap(const HandlingTap&) = delete;
  HandlingTap& operator=(const HandlingTap&) = delete;

 private:
  Pointer& pointer_;
  bool before_;
};

Element& Pointer::targetAt(Point point) const {
  Element* target = hitTest(stage_.top(), point).target;
  // The root stands in when nothing is hit, so callers always have an element to dispatch to.
  return target ? *target : stage_.root();
}

void Pointer::press(Point point) {
  ++taps_;
  const HandlingTap handling(*this);
  track(point);
  // Owning the target keeps it alive while its handlers run, even if one removes it.
  const ElementPtr target = targetAt(point).ptr();
  pressed_ = target;
  if (isInputText(*target)) stage_.focus(*target);
  dispatch(Input::Press, *target);
}

void Pointer::move(Point point) {
  track(point);
  dispatch(Input::Move, targetAt(point));
}

void Pointer::release(Point point) {
  const HandlingTap handling(*this);
  track(point);
  const ElementPtr target = targetAt(point).ptr();
  // Settled before the Release handlers run, so that they cannot change whether this is a click.
  const bool clicked = std::exchange(pressed_, {}).lock() == target;
  dispatch(Input::Release, *target);
  if (clicked) dispatch(Input::Click, *target);
}

void Pointer::leave() {
  // Once the pointer has left, a later release does not complete the old press.
  pressed_.reset();
  if (const ElementPtr hovered = std::exchange(hovered_, {}).lock()) dispatch(Input::Out, *hovered);
  dispatch(Input::Leave, targetAt(position_));
}

void Pointer::track(Point point) {
  position_ = point;
  follow();
  const ElementPtr target = targetAt(point).ptr();
  // Updated before Out and Over go out, so their handlers already see the new hovered element.
  const ElementPtr before = std::exchange(hovered_, target).lock();
  if (before == target) return;
  if (before) dispatch(Input::Out, *before);
  dispatch(Input::Over, *target);
}

void Pointer::dispatch(Input input, Element& target) {
  // The path is fixed first: a handler may take any of these elements off the stage.
  std::vector<ElementPtr> path;
  for (Element* element = &target; element; element = element->parent()) {
    path.push_back(element->ptr());
  }
  for (const ElementPtr& element : path) {
    element->listeners().notify({input, target, *element, position_});
  }
  stage_.settle();
}

bool Pointer::wantsHandCursor() const {
  for (const Element* element = hovered_.lock().get(); element; element = element->parent()) {
    if (element->handCursor) return element->shown();
  }
  return false;
}

bool Pointer::isPressing(const Element& element) const {
  const ElementPtr pressed = pressed_.lock();
  // Sliding off the pressed element ends the pressed look, and sliding back onto it before the
  // release restores it.
  return pressed && element.holds(*pressed) && hovered_.lock() == pressed;
}

void Pointer::startDrag(Element& element) {
  dragged_ = element.ptr();
  follow();
}

void Pointer::follow() {
  const ElementPtr dragged = dragged_.lock();
  // An element's x and y are in its parent's coordinates, so the position is converted to those. A
  // dragged element without a parent stays put.
  if (dragged && dragged->parent()) dragged->moveTo(dragged->parent()->fromStage(position_));
}

}  // namespace fm
