/*
 * Points the player to an item in the inventory. It first finds the window cell over the item's
 * slot, and that cell decides the rest: without one, the overlay marks the direction to scroll;
 * with one, the slot glows and, if a drop rule for this view has a demonstration, a hand moves to
 * the drop place.
 */
#include "chapter/item_hint.h"

namespace fm {
namespace {

constexpr int kWindowCells = 6;
// Frames of InvenHintpath_mc.
constexpr int kOutOfSight = 7;
constexpr int kInSight = 8;

}  // namespace

void ItemHint::InventoryDisplay(int item) {
  const int number = inventory_.checkGroupplace(item);
  if (number == 0) return;
  Element& slot = inventory_.slot(number);
  Element& overlay = scene_["InvenHintpath_mc"];
  const int cell = cellOver(slot);
  overlay.visible = true;
  overlays_.reomvFin = cell == 0 ? item : 0;
  scene_.hintnewvar = false;

  if (cell == 0) {
    // Stage y grows downwards, so a slot with a smaller y than the first cell lies above the
    // window.
    const bool above = slot.stageBounds().y < scene_["mcContent.Hhit1"].stageBounds().y;
    overlay.gotoAndStop(kOutOfSight);
    overlays_.placeItemGlow(overlay[above ? "mcHintVis" : "mcHintVis1"]);
    return;
  }
  overlays_.placeItemGlow(slot["mj"]);
  if (const int frame = demonstrationFrame(item)) {
    // The frame is set first, because GlowInventory reads the holder and the drop place from the
    // overlay.
    overlay.gotoAndStop(frame);
    GlowInventory(slot, cell);
  } else {
    overlay.gotoAndStop(kInSight);
    scene_.sounds.glowsound();
  }
}

int ItemHint::cellOver(const Element& slot) const {
  // The search runs from the last cell down, so a slot that touches cells 2 and 3 gets 3, and one
  // that touches none ends at 0.
  int cell = kWindowCells;
  while (cell > 0 && !slot.overlaps(scene_["mcContent.Hhit" + std::to_string(cell)])) --cell;
  return cell;
}

int ItemHint::demonstrationFrame(int item) const {
  for (const DropRule& rule : scene_.rules.dropRules) {
    // The first matching rule decides; a demo of 0 there means no demonstration.
    if (rule.item == item && rule.view == scene_.view()) return rule.demo;
  }
  return 0;
}

void ItemHint::GlowInventory(Element& slot, int cell) {
  Element& overlay = scene_["InvenHintpath_mc"];
  const ElementPtr holder = overlay["ImcHintVis" + std::to_string(cell)].ptr();
  // Kept so that the holder can return after the tween; otherwise the next demonstration would
  // start at the drop place.
  const Point home = holder->position();
  const Point dropPlace = overlay["mcHintVis1"].position();
  holder->add(scene_.core.getClass("Hand_mc"));
  scene_.enablefalse();
  scene_.sounds.playsound1("glSound1");
  const auto TYROncompleteFunction = [this, holder, home, glow = slot["mj"].ptr()] {
    holder->removeChildren();
    holder->moveTo(home);
    glow->visible = false;
    scene_.enabletrue();
    scene_.hintnewvar = false;
  };
  scene_.tween(*holder, 0.9, {dropPlace.x, dropPlace.y}, TYROncompleteFunction);
}

}  // namespace fm
