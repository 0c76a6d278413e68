/*
 * Builds stage elements from symbol nodes and runs the ones that have frames. A change of frame
 * goes through jump, which settles whether the clip plays on, brings the children into line with
 * the new frame and then runs the function bound to it, after which child clips that have not yet
 * run theirs do so. The jump counter links these steps: when a function changes the frame again,
 * the outer pass sees the new count and drops the rest of its work.
 */
#include "platform/stage/clip.h"

#include <algorithm>

#include "platform/stage/stage.h"
#include "platform/stage/text.h"

namespace fm {

ElementPtr makeElement(Stage& stage, const PackagePtr& package, const SymbolNode& node,
                       const PackagePtr& owner) {
  if (std::holds_alternative<ClipArt>(node.art)) {
    return std::make_shared<Clip>(stage, package, node, owner);
  }
  if (std::holds_alternative<TextArt>(node.art)) {
    return std::make_shared<Text>(stage, package, node, owner);
  }
  return std::make_shared<Element>(stage, package, node, owner);
}

Clip::Clip(Stage& stage, PackagePtr package, const SymbolNode& node, PackagePtr owner)
    : Element(stage, std::move(package), node, std::move(owner)),
      art_(std::get<ClipArt>(node.art)),
      playing_(art_.play && std::ranges::count(art_.stops, 1) == 0),
      placed_(art_.children.size()) {
  handCursor = art_.button;
  placeChildren();
}

std::string Clip::label() const {
  // Relies on the labels being sorted by frame. With labels on 1 and 10 and the clip on 7, the
  // search stops at 10 and the step back gives the label on 1.
  const auto after = std::ranges::upper_bound(art_.labels, frame_, {}, &ClipArt::Label::frame);
  return after == art_.labels.begin() ? "" : std::prev(after)->name;
}

int Clip::frameOf(std::string_view label) const {
  const auto found = std::ranges::find(art_.labels, label, &ClipArt::Label::name);
  return found == art_.labels.end() ? 0 : found->frame;
}

void Clip::bindFrame(int frame, const Owner& owner, const std::function<void()>& function) {
  bindings_[frame] = {owner.lifetime(), function};
}

void Clip::advance() {
  // With 3 frames, frame 2 leads to 2 % 3 + 1 = 3 and frame 3 to 0 + 1 = 1, so the clip loops.
  if (playing_) jump(frame_ % art_.frames + 1, true);
}

void Clip::jump(int frame, bool playOn) {
  frame = std::clamp(frame, 1, art_.frames);
  // Staying on a frame neither places children nor runs its function. The stops are not consulted
  // either, so a clip halted by a stop can be played on from there.
  if (frame == frame_) {
    setPlaying(playOn);
    return;
  }
  frame_ = frame;
  ++jumps_;
  setPlaying(playOn && std::ranges::count(art_.stops, frame_) == 0);
  placeChildren();
  runFrame();
}

void Clip::setPlaying(bool playing) {
  if (playing == playing_) return;
  // Taken before the assignment, since busy() depends on playing_.
  const bool wasBusy = busy();
  playing_ = playing;
  noteBusy(wasBusy);
}

void Clip::arrive() {
  if (arrived_) return;
  runFrame();
  arrived_ = true;
}

void Clip::runFrame() {
  // The bound function may drop the last outside reference to this clip, whose members are still
  // read afterwards.
  const ElementPtr keepAlive = ptr();
  const unsigned jumps = jumps_;
  if (const auto bound = bindings_.find(frame_);
      bound != bindings_.end() && bound->second.life.alive()) {
    arrived_ = true;
    // A copy, because the function may bind its own frame anew.
    std::function<void()>(bound->second.function)();
  }
  if (jumps == jumps_) letChildrenArrive();
}

void Clip::letChildrenArrive() {
  const unsigned jumps = jumps_;
  const Element* const home = parent();
  // By index: a child's function may change the frame, or take this clip away, and that ends it.
  for (std::size_t i = 0; i < placed_.size() && jumps == jumps_ && parent() == home; ++i) {
    if (const auto clip = std::dynamic_pointer_cast<Clip>(placed_[i])) clip->arrive();
  }
}

void Clip::placeChildren() {
  const Element* behind = nullptr;
  // Where the next child goes: just after `behind`. Looked up only when the last guess is off, so
  // that placing many children stays linear.
  std::size_t next = 0;
  for (std::size_t i = 0; i < placed_.size(); ++i) {
    const SymbolNode& node = art_.children[i];
    ElementPtr& child = placed_[i];
    if (frame_ < node.firstFrame || frame_ > node.lastFrame) {
      // A child that code has moved to another parent is only let go here, not removed from there.
      if (child && child->parent() == this) child->remove();
      child.reset();
      continue;
    }
    // A child removed by code still fills its slot, so it is not made again until the clip has
    // left its frames and come back.
    if (!child) {
      // What the package may not have more of is tried again as the clip next enters a frame.
      if (!stage().admits(owner())) continue;
      child = makeElement(stage(), package(), node, owner());
      next = indexAfter(behind, next);
      insert(next, child);
    }
    for (const Track& track : node.tracks) (*child).*track.property = track.at(frame_);
    if (child->parent() == this && !child->reordered()) {
      behind = child.get();
      next = indexAfter(behind, next);
    }
  }
}

std::size_t Clip::indexAfter(const Element* behind, std::size_t guess) const {
  if (!behind) return 0;
  const auto& shown = children();
  if (guess < shown.size() && shown[guess].get() == behind) return guess + 1;
  // Right after an insert `behind` sits at the guess itself; on the next look-up it sits one
  // before.
  if (guess > 0 && guess <= shown.size() && shown[guess - 1].get() == behind) return guess;
  return std::ranges::find(shown, behind, &ElementPtr::get) - shown.begin() + 1;
}

}  // namespace fm
