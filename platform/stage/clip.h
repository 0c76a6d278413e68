#pragma once

#include <map>

#include "platform/stage/element.h"

namespace fm {

// An element with frames. Entering a frame creates its children, runs its function, then lets each
// new child run the function of the frame that it stands on; a jump cancels what is left of that.
class Clip : public Element {
 public:
  Clip(Stage& stage, PackagePtr package, const SymbolNode& node, PackagePtr owner);

  int frame() const override { return frame_; }
  int frameCount() const override { return art_.frames; }
  std::string label() const override;
  int frameOf(std::string_view label) const override;
  bool playing() const override { return playing_; }
  void bindFrame(int frame, const Owner& owner, const std::function<void()>& function) override;

  // For the stage: one display frame has passed.
  void advance();
  // For the stage: a new clip runs the function of the frame it stands on, unless it has already.
  void arrive();

 protected:
  void jump(int frame, bool playOn) override;

 private:
  struct Binding {
    Lifetime life;
    std::function<void()> function;
  };

  void placeChildren();
  // The index just after `behind` among the children; `guess` is where it last was.
  std::size_t indexAfter(const Element* behind, std::size_t guess) const;
  void setPlaying(bool playing);
  void runFrame();
  void letChildrenArrive();

  const ClipArt& art_;
  int frame_ = 1;
  bool playing_;
  bool arrived_ = false;
  unsigned jumps_ = 0;
  std::vector<ElementPtr> placed_;  // one for each child of the symbol; null while off its frames
  std::map<int, Binding> bindings_;
};

// The element of the kind that `node` describes, among the live elements of `owner`.
ElementPtr makeElement(Stage& stage, const PackagePtr& package, const SymbolNode& node,
                       const PackagePtr& owner);

}  // namespace fm
