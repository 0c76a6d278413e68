#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/owner.h"
#include "platform/package/symbol.h"
#include "platform/stage/draw_list.h"
#include "platform/stage/listeners.h"

namespace fm {

class Stage;
class Element;
using ElementPtr = std::shared_ptr<Element>;

// A node of the stage: a clip, a picture, a text or a box. All answer the same calls, so code that
// finds a child by name need not know its kind. Keep an ElementPtr to hold one; an Element& stays
// valid until the running handler returns, even if the element is removed meanwhile.
class Element : public Placement, public std::enable_shared_from_this<Element> {
 public:
  // `owner` is the package whose tree the element joins, which counts it among its live elements:
  // the package of the script or the clip that makes it, as a chapter may make a library's symbol.
  Element(Stage& stage, PackagePtr package, const SymbolNode& node, PackagePtr owner);
  virtual ~Element();
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  std::string name;
  bool visible;
  // Stepped aside for what covers it: neither drawn nor touched, though it stays visible.
  bool aside = false;
  bool takesInput;         // false: never the target, though its children may be
  bool childrenTakeInput;  // false: a touch on a child lands on this element
  bool handCursor = false;
  std::optional<Glow> glow;

  // Tree. A path is child names joined by dots; unnamed clips on the way are looked through.
  Element* find(std::string_view path) const;
  // As find, but a missing child is reported to the journal and an inert stand-in is returned.
  Element& operator[](std::string_view path) const;
  ElementPtr ptr() { return shared_from_this(); }
  Element* parent() const { return parent_; }
  const std::vector<ElementPtr>& children() const { return children_; }
  // Puts `child` in front of the other children, taking it from wherever it was.
  Element& add(const ElementPtr& child);
  void remove();
  void removeChildren();
  void bringToFront();
  // Whether code has placed the element, so that it no longer lies where its symbol put it.
  bool reordered() const { return reordered_; }
  // Whether `other` is this element or lies inside it.
  bool holds(const Element& other) const;
  // Busy: a clip that plays, or an element that holds one. Display frames visit busy elements
  // only, so the stage keeps, for each element, its busy children in the order of `children()`.
  bool busy() const { return playing() || !busyChildren_.empty(); }
  const std::vector<Element*>& busyChildren() const { return busyChildren_; }
  // On the stage and visible, as are all its ancestors.
  bool shown() const;
  // The names from the root down, joined by dots.
  std::string path() const;

  // Geometry. Bounds take in all children, shown or not, and the touch area.
  Point position() const { return {x, y}; }
  void moveTo(Point point);
  void setScale(double scale);
  // Scales the element so that its bounds have this size in its parent.
  void setSize(double width, double height);
  Matrix toParent() const;
  Matrix toStage() const;
  Point fromStage(Point point) const { return toStage().inverted().map(point); }
  Rect localBounds() const;
  Rect stageBounds() const { return toStage().map(localBounds()); }
  bool overlaps(const Element& other) const;

  // Frames count from 1. Anything but a clip has a single frame.
  virtual int frame() const { return 1; }
  virtual int frameCount() const { return 1; }
  // The label of the current frame, else the nearest one before it, else "".
  virtual std::string label() const { return ""; }
  // 0 for an unknown label.
  virtual int frameOf(std::string_view /*label*/) const { return 0; }
  virtual bool playing() const { return false; }
  void play() { jump(frame(), true); }
  void stop() { jump(frame(), false); }
  void gotoAndPlay(int frame) { jump(frame, true); }
  void gotoAndStop(int frame) { jump(frame, false); }
  void gotoAndPlay(std::string_view label);
  // A localized text takes a language's name for a label.
  virtual void gotoAndStop(std::string_view label);
  // Makes `function` the one that runs whenever that frame is entered.
  virtual void bindFrame(int /*frame*/, const Owner& /*owner*/,
                         const std::function<void()>& /*function*/) {}
  void bindLabel(std::string_view label, const Owner& owner, const std::function<void()>& function);

  // Text. On a clip these reach the first text inside it.
  virtual std::string text() const;
  virtual void setText(const std::string& text);
  // Shows another localized text of the element's package.
  virtual void setTextKey(const std::string& key);
  // What "{0}" in the localized text stands for.
  virtual void setArgument(const std::string& argument);
  // Sends every localized text at or below this element to the stage's language.
  virtual void localize();

  // Input. A handler is known by its owner, its input and its name: adding it again replaces its
  // function and keeps its place in the order.
  void on(Input input, const Owner& owner, std::string_view handlerName, InputHandler handler);
  void off(Input input, const Owner& owner, std::string_view handlerName = "");
  // Shorthands for the unnamed handler that needs no event.
  void onPress(const Owner& owner, std::function<void()> handler);
  void onRelease(const Owner& owner, std::function<void()> handler);
  void onClick(const Owner& owner, std::function<void()> handler);
  // Switches input for the element and everything inside it.
  void setInput(bool enabled) { takesInput = childrenTakeInput = enabled; }
  const Listeners& listeners() const { return listeners_; }

  Stage& stage() const { return stage_; }
  const PackagePtr& package() const { return package_; }
  const PackagePtr& owner() const { return owner_; }
  const SymbolNode& node() const { return node_; }
  // The element's own rectangle: its picture, text box or touch area. Empty for most clips.
  Rect ownRect() const;
  void draw(DrawList& list, const DrawState& inherited) const;

 protected:
  virtual void jump(int /*frame*/, bool /*playOn*/) {}
  virtual void drawContent(DrawList& list, const DrawState& state) const;
  // Adds `op` to the list, as far as the owner's area of the frame allows.
  void emit(DrawList& list, DrawOp op) const;
  void insert(std::size_t index, const ElementPtr& child);
  // After a change that may have made the element busy or idle, `wasBusy` being what it was.
  void noteBusy(bool wasBusy);

 private:
  Element* findChild(std::string_view childName) const;
  Element* firstText() const;
  void renumberChildrenFrom(std::size_t index);
  void enlistBusy(Element& child);

  Stage& stage_;
  PackagePtr package_;
  PackagePtr owner_;
  const SymbolNode& node_;
  Element* parent_ = nullptr;
  bool reordered_ = false;
  std::size_t index_ = 0;  // among the parent's children
  std::vector<ElementPtr> children_;
  std::vector<Element*> busyChildren_;
  Listeners listeners_;
};

}  // namespace fm
