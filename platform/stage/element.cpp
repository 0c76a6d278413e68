/*
 * Keeps the tree of elements: look-up by path, moves between parents, and text and input calls on
 * an element. Adding and removing keep three things in step: the child's parent pointer, its index
 * among its siblings, and the parent's list of busy children, which is sorted by that index. When
 * an element turns busy or idle, noteBusy carries the change up through the ancestors. New
 * elements, look-ups and adds are charged to the stage's meter.
 */
#include "platform/stage/element.h"

#include <algorithm>
#include <utility>

#include "platform/stage/stage.h"

namespace fm {
namespace {

// In instructions of a script's budget, for the work that a script's call makes the stage do.
constexpr double kMadeElement = 100;
constexpr double kVisitedChild = 1;

// Searches depth first in child order and never considers `element` itself.
Element* firstTextIn(const Element& element) {
  for (const ElementPtr& child : element.children()) {
    if (std::holds_alternative<TextArt>(child->node().art)) return child.get();
    if (Element* text = firstTextIn(*child)) return text;
  }
  return nullptr;
}

InputHandler ignoringEvent(std::function<void()> handler) {
  return [handler = std::move(handler)](const InputEvent&) { handler(); };
}

}  // namespace

Element::Element(Stage& stage, PackagePtr package, const SymbolNode& node, PackagePtr owner)
    : Placement(node.placement),
      name(node.name),
      visible(node.visible),
      takesInput(node.takesInput),
      childrenTakeInput(node.childrenTakeInput),
      stage_(stage),
      package_(std::move(package)),
      owner_(std::move(owner)),
      node_(node) {
  stage.meter().charge(kMadeElement);
  // Counted until destruction, so an element that is off the tree but still held somewhere goes on
  // counting.
  if (owner_) ++owner_->load().elements;
}

Element::~Element() {
  if (owner_) --owner_->load().elements;
  // Others may hold a child longer than this element lives, and its parent pointer would then
  // dangle.
  for (const ElementPtr& child : children_) child->parent_ = nullptr;
}

Element* Element::find(std::string_view path) const {
  // "a.b.c" looks up "a" here and leaves "b.c" to that child. Without a dot, substr takes the
  // whole path.
  const std::size_t dot = path.find('.');
  Element* child = findChild(path.substr(0, dot));
  return child && dot != std::string_view::npos ? child->find(path.substr(dot + 1)) : child;
}

Element* Element::findChild(std::string_view childName) const {
  // Charged for each level entered, so looking through unnamed children costs extra.
  stage_.meter().charge(kVisitedChild * static_cast<double>(children_.size()));
  for (const ElementPtr& child : children_) {
    if (child->name == childName) return child.get();
  }
  // A second pass, so that a direct child wins over one of the same name inside an unnamed
  // sibling, even an earlier one.
  for (const ElementPtr& child : children_) {
    if (!child->name.empty()) continue;
    if (Element* inner = child->findChild(childName)) return inner;
  }
  return nullptr;
}

Element& Element::operator[](std::string_view path) const {
  if (Element* child = find(path)) return *child;
  stage_.journal().error("missing child " + std::string(path) + " in " + this->path());
  return stage_.standIn();
}

Element& Element::add(const ElementPtr& child) {
  // An element inside itself would close a ring of parents, on which climbing walks such as path()
  // would not end.
  if (child->holds(*this)) {
    stage_.journal().error("cannot put " + child->name + " inside itself");
    return *child;
  }
  // Taking it from its present parent walks that parent's children.
  const Element* from = child->parent_;
  stage_.meter().charge(kVisitedChild * static_cast<double>(from ? from->children_.size() : 0));
  // A copy, because `child` may refer into the children of its present parent.
  const ElementPtr moved = child->ptr();
  moved->remove();
  // Tells a clip's placeChildren not to use this child as a mark for stacking the others.
  moved->reordered_ = true;
  // The size is read after the removal, so a child of this same parent also ends up last: adding A
  // to A, B, C gives B, C, A.
  insert(children_.size(), moved);
  return *moved;
}

void Element::insert(std::size_t index, const ElementPtr& child) {
  const bool wasBusy = busy();
  child->parent_ = this;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  // Must precede enlistBusy, which sorts by these indices.
  renumberChildrenFrom(index);
  if (child->busy()) enlistBusy(*child);
  noteBusy(wasBusy);
}

void Element::remove() {
  if (!parent_) return;
  // Comes before the erase below, which drops the parent's reference to this element although
  // index_ is still read after it.
  stage_.retire(ptr());
  Element& parent = *std::exchange(parent_, nullptr);
  const bool parentWasBusy = parent.busy();
  // The list holds plain pointers, so an entry left behind could outlive the element.
  if (busy()) std::erase(parent.busyChildren_, this);
  parent.children_.erase(parent.children_.begin() + static_cast<std::ptrdiff_t>(index_));
  parent.renumberChildrenFrom(index_);
  parent.noteBusy(parentWasBusy);
}

void Element::renumberChildrenFrom(std::size_t index) {
  for (; index < children_.size(); ++index) children_[index]->index_ = index;
}

void Element::enlistBusy(Element& child) {
  // If the busy children have indices 1 and 4, a child with index 2 goes between them.
  const auto after = std::ranges::upper_bound(busyChildren_, child.index_, {},
                                              [](const Element* busy) { return busy->index_; });
  busyChildren_.insert(after, &child);
}

void Element::noteBusy(bool wasBusy) {
  // Up to the first ancestor whose state this change leaves as it was.
  for (Element* element = this; element->parent_ && element->busy() != wasBusy;
       element = element->parent_) {
    Element& parent = *element->parent_;
    // The parent's old state has to be read before its list changes. If a clip starts in a parent
    // that already held a busy child, the parent is busy before and after, and the loop ends
    // there; if the parent was idle, it is enlisted in its own parent next.
    wasBusy = parent.busy();
    if (element->busy()) {
      parent.enlistBusy(*element);
    } else {
      std::erase(parent.busyChildren_, element);
    }
  }
}

// Taking the last child each time leaves no sibling to renumber.
void Element::removeChildren() {
  while (!children_.empty()) children_.back()->remove();
}

void Element::bringToFront() {
  if (parent_) parent_->add(ptr());
}

bool Element::holds(const Element& other) const {
  // Climbs from `other` towards the root, so the cost is its depth, not the size of this subtree.
  return &other == this || (other.parent_ && holds(*other.parent_));
}

bool Element::shown() const {
  // The topmost ancestor must be the stage's top, so a detached tree is not shown, however visible
  // its elements are.
  return visible && (parent_ ? parent_->shown() : this == &stage_.top());
}

std::string Element::path() const {
  const std::string above = parent_ ? parent_->path() : "";
  // An unnamed element adds neither text nor dot: "a", "" and "b" from the root down give "a.b".
  return above.empty() || name.empty() ? above + name : above + '.' + name;
}

void Element::gotoAndPlay(std::string_view label) {
  // frameOf gives 0 for an unknown label, and the call then does nothing.
  if (const int target = frameOf(label)) jump(target, true);
}

void Element::gotoAndStop(std::string_view label) {
  if (const int target = frameOf(label)) jump(target, false);
}

void Element::bindLabel(std::string_view label, const Owner& owner,
                        const std::function<void()>& function) {
  if (const int target = frameOf(label)) bindFrame(target, owner, function);
}

Element* Element::firstText() const {
  Element* text = firstTextIn(*this);
  if (!text) stage_.journal().error("missing text in " + path());
  return text;
}

std::string Element::text() const {
  // Searches without firstText, so reading where there is no text gives "" and no journal error.
  const Element* text = firstTextIn(*this);
  return text ? text->text() : "";
}

void Element::setText(const std::string& text) {
  if (Element* inner = firstText()) inner->setText(text);
}

void Element::setTextKey(const std::string& key) {
  if (Element* inner = firstText()) inner->setTextKey(key);
}

void Element::setArgument(const std::string& argument) {
  if (Element* inner = firstText()) inner->setArgument(argument);
}

void Element::localize() {
  for (const ElementPtr& child : children_) child->localize();
}

void Element::on(Input input, const Owner& owner, std::string_view handlerName,
                 InputHandler handler) {
  listeners_.add(input, owner, handlerName, std::move(handler));
}

void Element::off(Input input, const Owner& owner, std::string_view handlerName) {
  listeners_.remove(input, owner, handlerName);
}

void Element::onPress(const Owner& owner, std::function<void()> handler) {
  // Because the name is empty, a second onPress by the same owner replaces the first.
  on(Input::Press, owner, "", ignoringEvent(std::move(handler)));
}

void Element::onRelease(const Owner& owner, std::function<void()> handler) {
  on(Input::Release, owner, "", ignoringEvent(std::move(handler)));
}

void Element::onClick(const Owner& owner, std::function<void()> handler) {
  on(Input::Click, owner, "", ignoringEvent(std::move(handler)));
}

}  // namespace fm
