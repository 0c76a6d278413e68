#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/journal.h"
#include "platform/base/scheduler.h"
#include "platform/base/work_meter.h"
#include "platform/package/library.h"
#include "platform/stage/element.h"
#include "platform/stage/pointer.h"
#include "platform/stage/tweens.h"

namespace fm {

class Clip;
class Text;

// The tree of elements that the player sees and touches, and the display frames that move it.
class Stage {
 public:
  static constexpr double kWidth = 800;
  static constexpr double kHeight = 450;
  static constexpr int kFrameRate = 24;

  Stage(Scheduler& scheduler, const Library& library, Journal& journal);

  // What the app shows.
  Element& root() const { return *root_; }
  // Above the app: what the device's own services show.
  Element& overlay() const { return *overlay_; }
  // Holds the two above.
  Element& top() const { return *top_; }

  // A new instance of the library symbol of that linkage name, named after it. A symbol that is
  // missing or unreadable is reported to the journal and gives an empty clip.
  ElementPtr create(const std::string& symbol);
  ElementPtr create(const PackagePtr& package, const std::string& symbol);
  // As create, for a package's script: its own symbol, else the libraries'. Either way the
  // instance counts among the live elements of `owner`.
  ElementPtr createFor(const PackagePtr& owner, const std::string& symbol);
  ElementPtr createHolder(std::string name);

  // The live elements that one package's trees may hold, however they were made: seventeen times
  // the most that a package of the game holds (1,187, kept by `frostmere-bench frames`), twice
  // what a script's budget of a frame makes, and few enough that clips that make and drop them
  // all in every frame keep the frames short.
  static constexpr std::size_t kMostElements = 20'000;
  // Whether `owner` may have one more element. When not, what would be made is not, and the
  // package has overrun its bounds; the first time is a Journal error.
  bool admits(const PackagePtr& owner);
  // Reads a symbol ahead, so that creating it first costs no more than creating it again. What is
  // wrong with it is reported when it is created.
  void prepare(const std::string& symbol) const;

  // The language that a localized text takes when it is created or localized.
  const std::string& language() const { return language_; }
  void setLanguage(std::string language) { language_ = std::move(language); }

  // 24 or 0. At 0 clips and tweens stand still, while timers and input go on. While no clip plays,
  // no tween runs and nobody listens to `enterFrame`, the frames rest: none is due, until a
  // handler sets something going and they take up their beat again.
  int frameRate() const { return frameRate_; }
  void setFrameRate(int framesPerSecond);
  Signal<> enterFrame;
  // When the picture may next change by itself. While nothing that is shown moves, display frames
  // do not count: they can be caught up with later.
  std::optional<double> nextChange() const;
  bool resting() const { return resting_ || frameRate_ == 0; }
  // The elements that the last display frame looked at to find the clips that play: those clips
  // and what holds them, however large the tree.
  std::size_t visitedByLastFrame() const { return visitedByLastFrame_; }
  // How many display frames have run so far.
  std::uint64_t framesRun() const { return framesRun_; }

  Pointer& pointer() { return pointer_; }
  Tweens& tweens() { return tweens_; }
  Scheduler& scheduler() const { return scheduler_; }
  Journal& journal() const { return journal_; }
  // Charges the package whose script runs now for work done on its behalf.
  WorkMeter& meter() { return meter_; }

  // The soft keyboard is up while an input text that is shown has the focus.
  void focus(Element& inputText);
  void clearFocus() { focus_.reset(); }
  bool hasFocus(const Element& element) const;
  bool wantsKeyboard() const { return focusedText() != nullptr; }
  void typeText(std::string_view utf8);
  void eraseCharacter();

  DrawList drawList() const;
  // The area that one package's elements may cover in a frame's draw list, in screenfuls of the
  // stage, each operation counted on its own: what lies past it is left out of the frame. More than
  // twice chapter 1's busiest frame (6.2, kept by `frostmere-bench frames`), and little enough
  // that painting it all, turned and half transparent, keeps a frame short on one core.
  static constexpr double kMostScreenfuls = 16;
  // The most that one package's elements covered in the last draw list, in screenfuls.
  double mostDrawnByAPackage() const;

  // Ends a handler: runs the first frame's function of each symbol that it created and frees the
  // elements that it removed. The stage does this after input, timers and frames; whoever calls
  // the app from elsewhere (a finished request, a lifecycle event) does it afterwards.
  void settle();
  // At the end of each `settle`, when what a handler changed is in place.
  Signal<> settled;

 private:
  friend class Element;

  ElementPtr createFor(const PackagePtr& owner, const PackagePtr& package,
                       const std::string& symbol);
  ElementPtr instantiate(const PackagePtr& package, const SymbolNode& node, std::string name,
                         const PackagePtr& owner);
  std::shared_ptr<Text> focusedText() const;
  void advanceFrame();
  void scheduleFrame(double due);
  bool moving() const;
  void wakeFrames();
  // For Element: keeps a removed element until the handler has returned.
  void retire(ElementPtr element) { retired_.push_back(std::move(element)); }
  // For Element: whether `op` of an element of `owner` still fits the owner's area of the frame.
  bool mayDraw(const PackagePtr& owner, const DrawOp& op) const;
  Element& standIn();

  Scheduler& scheduler_;
  const Library& library_;
  Journal& journal_;
  WorkMeter meter_;
  std::string language_ = "english";
  int frameRate_ = 0;
  bool resting_ = false;
  std::size_t visitedByLastFrame_ = 0;
  std::uint64_t framesRun_ = 0;
  double nextFrame_ =
      0;  // the time of the next frame, or of the one that was next when they rested
  SymbolNode emptyClip_;
  std::deque<std::weak_ptr<Clip>> fresh_;
  std::set<std::weak_ptr<const Package>, std::owner_less<>> full_;  // journalled as such
  // What each package's elements cover in the draw list being made, in screenfuls.
  mutable std::map<const Package*, double> drawn_;
  mutable std::set<std::weak_ptr<const Package>, std::owner_less<>> overdrawn_;
  std::vector<ElementPtr> retired_;
  ElementPtr top_;
  ElementPtr root_;
  ElementPtr overlay_;
  std::weak_ptr<Text> focus_;
  Pointer pointer_{*this};
  Tweens tweens_;
  Owner frames_;
  Owner owner_;
};

}  // namespace fm
