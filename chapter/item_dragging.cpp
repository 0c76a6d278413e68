/*
 * Turns presses on slots into names, inner views or drops. A press stores its item in CFrameL_,
 * pointer moves show that item as Invbox, and a release tests Invbox against the drop rules. Both
 * a release and leaving the stage end in upFun1, which clears the press and gives the slot its
 * picture back.
 */
#include "chapter/item_dragging.h"

#include <algorithm>

namespace fm {

void ItemDragging::listen() {
  const Owner& owner = scene_.listening;
  for (int number = 1; number <= Inventory::inventaryitemcount; ++number) {
    Element& slot = inventory_.slot(number);
    slot.onPress(owner, [this, number] { downFun(inventory_.itemIn(number)); });
    slot.on(Input::Over, owner, "",
            [this, number](auto&) { display_.showItemName(inventory_.itemIn(number)); });
    slot.on(Input::Out, owner, "", [this](auto&) { display_.showItemName(0); });
  }
  // The finger may end up over anything, so the whole stage follows it.
  Element& stage = scene_.core.stage.top();
  stage.on(Input::Move, owner, "", [this](const InputEvent& move) { upFunMOVE(move.position); });
  stage.on(Input::Release, owner, "", [this](auto&) { upFun(); });
  stage.on(Input::Leave, owner, "", [this](auto&) { upFun1(); });
}

void ItemDragging::downFun(int item) {
  // Ends a press that never got its release, so that its picture does not stay on the stage.
  upFun1();
  overlays_.GlowVisFalseFun();
  overlays_.reomvFin = 0;
  display_.showItemName(item);
  const auto inner = scene_.rules.innerViews.find(item);
  // While an inner view is open, such an item falls through and counts as pressed, but draggable
  // still refuses it.
  if (inner != scene_.rules.innerViews.end() && !scene_.inInnerView()) {
    return navigation_.openInnerView(item, inner->second);
  }
  CFrameL_ = item;
  scene_.hintnewvar = false;
}

// Items 1 to 7 can be dragged even if no rule uses them. Item 8 needs a drop rule, though that
// rule may belong to another view.
bool ItemDragging::draggable(int item) const {
  constexpr int kLastAlwaysDraggable = 7;
  return item != 0 && !scene_.rules.innerViews.contains(item) &&
         (item <= kLastAlwaysDraggable ||
          std::ranges::count(scene_.rules.dropRules, item, &DropRule::item) > 0);
}

void ItemDragging::upFunMOVE(Point pointer) {
  if (!draggable(CFrameL_)) return;
  Element& picture = scene_["Invbox"];
  picture.gotoAndStop(CFrameL_);
  picture.moveTo(scene_.gameMc->fromStage(pointer));
  picture.visible = true;
  inventory_.setLiftedItem(CFrameL_);
}

void ItemDragging::upFun() {
  display_.showItemName(0);
  // Looked up before upFun1, which hides the picture and zeroes the item that the search reads.
  const DropRule* rule = fulfilledRule();
  upFun1();
  if (rule) rule->keep ? GobjectHitFunction(*rule) : objectHitFunction(*rule);
}

void ItemDragging::upFun1() {
  // Releases anywhere on the stage arrive here, so without a pressed item nothing may change,
  // hintnewvar included.
  if (std::exchange(CFrameL_, 0) == 0) return;
  Element& picture = scene_["Invbox"];
  picture.visible = false;
  picture.gotoAndStop(Inventory::LastFNo);
  inventory_.setLiftedItem(0);
  scene_.hintnewvar = true;
}

const DropRule* ItemDragging::fulfilledRule() const {
  const Element& picture = scene_["Invbox"];
  // A press without a move never shows the picture, so it cannot count as a drop.
  if (!picture.visible) return nullptr;
  for (const DropRule& rule : scene_.rules.dropRules) {
    if (rule.view != scene_.view() || rule.item != CFrameL_) continue;
    if (scene_.record.counter(rule.counter) != rule.value) continue;
    const Element& target = scene_[rule.target];
    if (picture.overlaps(target) && target.label() == rule.label) return &rule;
  }
  return nullptr;
}

void ItemDragging::objectHitFunction(const DropRule& rule) {
  // The counter rises before the item goes, because the removal tells the script, which then finds
  // the new value.
  GobjectHitFunction(rule);
  inventory_.visiblefalse(rule.item);
}

void ItemDragging::GobjectHitFunction(const DropRule& rule) {
  overlays_.GlowVisFalseFun();
  scene_.beginStep();
  scene_.sounds.playsound1(rule.sound);
  // A rule for value 2 leaves 3 in the counter, so it no longer matches a second drop.
  scene_.record.set(rule.counter, counterPlus(rule.value, 1));
  scene_[rule.target].gotoAndPlay(rule.label);
}

}  // namespace fm
