/*
 * Carries a pick-up from the press to the inventory. An armed object hides when pressed, its
 * picture flies as _tween1, and only the landing writes the counter and hands the item over. The
 * script hears of the take last, after the slot's short pulse if the item joined a group. The star
 * skips the flight and has the host book its coin.
 */
#include "chapter/item_taking.h"

namespace fm {
namespace {

constexpr Point kFlightStart{394, 225};
constexpr double kFlightSeconds = 0.1;

}  // namespace

void ItemTaking::object_takenfun(int variant, Element& object, int item, const std::string& counter,
                                 int value) {
  // The new value is fixed when the object is armed, not when it is pressed: value 3 stores 5 for
  // variant 1 and 4 for the others.
  const Take take{item, counter, counterPlus(value, variant == 1 ? 2 : 1)};
  Owner& armed = armed_.at(variant - 1);
  armed.drop();
  object.handCursor = true;
  object.onPress(armed, scene_.run.guard([this, variant, take, &object, &armed] {
    // With no room, the object stays visible and armed, so it can be taken later.
    if (!inventory_.hasRoomFor(take.item)) return;
    armed.drop();
    scene_.sounds.playsound("itemcollect");
    overlays_.GlowVisFalseFun();
    object.visible = false;
    if (variant != kVariants) display_.showSparkle();
    clickFunction(take);
  }));
}

void ItemTaking::clickFunction(const Take& take) {
  scene_.beginStep();
  Element& picture = scene_["_tween1"];
  picture.gotoAndStop(take.item);
  picture.moveTo(kFlightStart);
  picture.visible = true;
  picture.bringToFront();

  Point goal = scene_["pobjMc"].position();
  // A further group copy flies to the slot that holds the group. Other items land in the first
  // slot, so the list is scrolled to its top.
  if (inventory_.joinsGroup(take.item)) {
    const Element& slot = inventory_.slot(inventory_.checkGroupplace(take.item));
    goal = scene_.gameMc->fromStage(slot.toStage().map(Point{}));
  } else {
    scroll_.jumpToTop();
  }
  scene_.tween(picture, kFlightSeconds, {goal.x, goal.y},
               [this, take] { OncompleteFunction(take); });
}

void ItemTaking::OncompleteFunction(const Take& take) {
  // Asked before receive, which puts a first copy into the list and would make the answer true.
  const bool joinsGroup = inventory_.joinsGroup(take.item);
  scene_["_tween1"].visible = false;
  scene_.record.set(take.counter, take.obj1);
  scene_.record.markSaved();
  inventory_.receive(take.item);
  if (!joinsGroup) return OncompleteFunction1(take.item);

  Element& slot = inventory_.slot(inventory_.checkGroupplace(take.item));
  slot.setScale(0.7);
  scene_.tween(slot, 0.2, {.scale = 1}, [this, take] { OncompleteFunction1(take.item); });
}

void ItemTaking::OncompleteFunction1(int item) {
  endSparkleSoon();
  scene_.tell("itemTaken", {item});
}

void ItemTaking::armStar(Element& star) {
  star.visible = !scene_.core.record.StarTaken->contains(scene_.chapterNo);
  star.onPress(scene_.run, [this, &star] { starcollectFun(star); });
}

void ItemTaking::starcollectFun(Element& star) {
  star.visible = false;
  display_.showSparkle();
  // Lifted again by the enabletrue in endSparkleSoon.
  scene_.enablefalse();
  endSparkleSoon();
  scene_.host.saveHintCount(scene_.chapterNo);
  display_.updateCoins();
}

void ItemTaking::endSparkleSoon() {
  scene_.after(200, [this] {
    display_.hideSparkle();
    scene_.enabletrue();
  });
}

}  // namespace fm
