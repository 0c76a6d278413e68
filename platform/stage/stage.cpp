/*
 * Makes elements, runs the display frames and keeps each package within its share of elements and
 * drawn area. New clips wait in `fresh_` and removed elements in `retired_` until `settle`, which
 * runs after scheduler tasks and pointer events. Frames are scheduled one at a time: each decides
 * whether another follows, and `settle` wakes them when something moves again. Work past a
 * package's share is left out and raises its overrun flag.
 */
#include "platform/stage/stage.h"

#include <algorithm>
#include <cmath>

#include "platform/stage/clip.h"
#include "platform/stage/text.h"

namespace fm {
namespace {

struct PlayingClip {
  std::shared_ptr<Clip> clip;
  // The frame it showed when it was collected, by which `advanceFrame` notices that it has been
  // moved since.
  int frame;
};

// In the order of the tree, as the clips have always played. `visited` counts the elements looked
// at: the busy ones only.
void collectPlaying(const Element& element, std::vector<PlayingClip>& clips, std::size_t& visited) {
  for (Element* child : element.busyChildren()) {
    ++visited;
    if (child->playing()) {
      clips.push_back({std::static_pointer_cast<Clip>(child->ptr()), child->frame()});
    }
    collectPlaying(*child, clips, visited);
  }
}

bool showsPlaying(const Element& element) {
  // A hidden element rules out its whole subtree, even if clips play there.
  return element.visible && (element.playing() ||
                             std::ranges::any_of(element.busyChildren(), [](const Element* child) {
                               return showsPlaying(*child);
                             }));
}

}  // namespace

Stage::Stage(Scheduler& scheduler, const Library& library, Journal& journal)
    : scheduler_(scheduler),
      library_(library),
      journal_(journal),
      top_(createHolder("")),
      root_(createHolder("")),
      overlay_(createHolder("")) {
  top_->add(root_);
  // Added after the root, so the overlay is drawn over the app and is asked first for a touch.
  top_->add(overlay_);
  scheduler_.taskFinished.connect(owner_, [this] { settle(); });
  setFrameRate(kFrameRate);
}

ElementPtr Stage::create(const std::string& symbol) {
  return create(library_.holding("symbols/" + symbol + ".json"), symbol);
}

ElementPtr Stage::create(const PackagePtr& package, const std::string& symbol) {
  return createFor(package, package, symbol);
}

ElementPtr Stage::createFor(const PackagePtr& owner, const std::string& symbol) {
  const bool own = owner && owner->archive().has("symbols/" + symbol + ".json");
  // `owner` is charged for the instance even when the symbol comes from a library's package.
  return createFor(owner, own ? owner : library_.holding("symbols/" + symbol + ".json"), symbol);
}

ElementPtr Stage::createFor(const PackagePtr& owner, const PackagePtr& package,
                            const std::string& symbol) {
  try {
    if (const SymbolNode* node = package ? package->symbol(symbol, meter_) : nullptr) {
      return instantiate(package, *node, symbol, owner);
    }
    journal_.error("missing symbol " + symbol);
  } catch (const SymbolError& error) {
    journal_.error("bad symbol " + symbol + ": " + error.what());
  }
  // Callers get an element even on failure, so they need no null check.
  return createHolder(symbol);
}

void Stage::prepare(const std::string& symbol) const {
  const PackagePtr package = library_.holding("symbols/" + symbol + ".json");
  try {
    if (package) package->symbol(symbol, meter_);
  } catch (const SymbolError&) {
    return;
  }
}

ElementPtr Stage::createHolder(std::string name) {
  return instantiate(nullptr, emptyClip_, std::move(name), nullptr);
}

bool Stage::admits(const PackagePtr& owner) {
  // Elements without an owner are not limited. With an owner, the one that brings the count to
  // 20,000 is still made and the next is refused.
  if (!owner || owner->load().elements < kMostElements) return true;
  owner->load().overran = true;
  // The flag above is raised at each refusal, but the set lets the error through once for each
  // package. Its weak entries do not keep packages alive.
  if (full_.insert(owner).second) {
    journal_.error(owner->name() + " has " + std::to_string(kMostElements) +
                   " elements: no more are made");
  }
  return false;
}

ElementPtr Stage::instantiate(const PackagePtr& package, const SymbolNode& node, std::string name,
                              const PackagePtr& owner) {
  // The holder has no owner and is therefore admitted, which ends this recursion.
  if (!admits(owner)) return createHolder(std::move(name));
  ElementPtr element = makeElement(*this, package, node, owner);
  element->name = std::move(name);
  if (const auto clip = std::dynamic_pointer_cast<Clip>(element)) fresh_.push_back(clip);
  return element;
}

Element& Stage::standIn() {
  // Queued as retired from the start, so the reference lasts until the next `settle` frees it and
  // must not be kept.
  retired_.push_back(createHolder("(missing)"));
  return *retired_.back();
}

void Stage::setFrameRate(int framesPerSecond) {
  if (framesPerSecond == frameRate_) return;
  frameRate_ = framesPerSecond;
  // Cancels the frame that is already due, or two chains of frames would run side by side.
  frames_.drop();
  // At a rate of 0 this also keeps `wakeFrames` from going on to divide by the rate.
  resting_ = false;
  if (frameRate_ > 0) scheduleFrame(scheduler_.now() + 1000.0 / frameRate_);
}

void Stage::scheduleFrame(double due) {
  nextFrame_ = due;
  scheduler_.after(frames_, due - scheduler_.now(), [this] {
    advanceFrame();
    resting_ = !moving();
    // Counted from the time the frame was due, not from when it ran, so delays do not add up.
    if (!resting_) scheduleFrame(nextFrame_ + 1000.0 / frameRate_);
  });
}

bool Stage::moving() const {
  return !tweens_.idle() || enterFrame.connected() || !top_->busyChildren().empty();
}

void Stage::wakeFrames() {
  if (!resting_ || !moving()) return;
  resting_ = false;
  // Back on the beat that the frames kept before they rested.
  const double interval = 1000.0 / frameRate_;
  // Rounds up to the next beat. At 24 frames a second the interval is about 41.7 ms: frames that
  // rested at 1000 and wake at 1100 have missed 2.4 beats, so the next is due at 1000 + 3 * 41.7 =
  // 1125.
  const double missed = std::ceil((scheduler_.now() - nextFrame_) / interval);
  scheduleFrame(nextFrame_ + std::max(0.0, missed) * interval);
}

std::optional<double> Stage::nextChange() const {
  // Narrower than `moving`: hidden clips and listeners to `enterFrame` keep the frames running but
  // do not count as a change of the picture.
  const bool moving = !tweens_.idle() || showsPlaying(*top_);
  return moving ? scheduler_.nextDue() : scheduler_.nextDueApartFrom(frames_);
}

void Stage::advanceFrame() {
  const double seconds = 1.0 / frameRate_;
  std::vector<PlayingClip> clips;
  visitedByLastFrame_ = 0;
  // The clips are collected before any advances, because their functions may change the tree.
  // Holding them as shared pointers keeps removed ones valid until the check below.
  collectPlaying(*top_, clips, visitedByLastFrame_);
  for (const auto& [clip, frame] : clips) {
    // An earlier clip's function may have moved or removed this one.
    if (clip->frame() == frame && top_->holds(*clip)) clip->advance();
  }
  tweens_.advance(seconds);
  enterFrame.emit();
  ++framesRun_;
}

void Stage::settle() {
  // A clip that arrives may create others, which join the queue and arrive in the same call. It is
  // taken off the queue before it runs, and clips that have died meanwhile are skipped.
  while (!fresh_.empty()) {
    const auto clip = fresh_.front().lock();
    fresh_.pop_front();
    if (clip) clip->arrive();
  }
  // Moved out first: what a dying element's handlers captured may remove further elements.
  while (!retired_.empty()) std::vector<ElementPtr>().swap(retired_);
  // A clip that has just arrived may play.
  wakeFrames();
  settled.emit();
}

void Stage::focus(Element& inputText) {
  const auto text = std::dynamic_pointer_cast<Text>(inputText.ptr());
  if (text && text->editable()) focus_ = text;
}

bool Stage::hasFocus(const Element& element) const { return focus_.lock().get() == &element; }

std::shared_ptr<Text> Stage::focusedText() const {
  auto text = focus_.lock();
  // Hiding the text does not take its focus away: it can be typed into again once it is shown.
  return text && text->shown() ? text : nullptr;
}

void Stage::typeText(std::string_view utf8) {
  const auto text = focusedText();
  if (text && text->type(utf8)) pointer_.dispatch(Input::Change, *text);
}

void Stage::eraseCharacter() {
  const auto text = focusedText();
  if (text && text->erase()) pointer_.dispatch(Input::Change, *text);
}

DrawList Stage::drawList() const {
  // Each draw list starts the packages' shares anew, while `overdrawn_` stays, so an error is not
  // repeated frame after frame.
  drawn_.clear();
  DrawList list;
  top_->draw(list, {});
  return list;
}

bool Stage::mayDraw(const PackagePtr& owner, const DrawOp& op) const {
  if (!owner) return true;
  const Rect screen{0, 0, kWidth, kHeight};
  const Rect shown = op.state.matrix.map(op.rect).intersected(op.state.window.value_or(screen));
  const Rect covered = shown.intersected(screen);
  double& drawn = drawn_[owner.get()];
  // In screenfuls: an operation that covers 400 by 225 of the 800 by 450 stage counts 0.25.
  const double area = covered.width * covered.height / (kWidth * kHeight);
  // An operation that does not fit is left out whole and adds nothing, so a smaller one after it
  // may still be drawn.
  if (drawn + area <= kMostScreenfuls) {
    drawn += area;
    return true;
  }
  owner->load().overran = true;
  if (overdrawn_.insert(owner).second) {
    journal_.error(owner->name() + " covers more than " +
                   std::to_string(static_cast<int>(kMostScreenfuls)) +
                   " screenfuls in a frame: the rest is left out");
  }
  return false;
}

double Stage::mostDrawnByAPackage() const {
  double most = 0;
  // The keys may outlive their packages until the next draw list, so they serve as identities and
  // are not dereferenced.
  for (const auto& [package, drawn] : drawn_) most = std::max(most, drawn);
  return most;
}

}  // namespace fm
