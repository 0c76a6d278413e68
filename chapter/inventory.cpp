/*
 * Keeps the held items as one ordered list, in which slot n shows entry n - 1. Changes to the list
 * end in SetFrame, which stores it, blanks the keys of empty slots, redraws and then tells the
 * script. The open and the lifted item affect only the drawing: both stay in the list and in the
 * record.
 */
#include "chapter/inventory.h"

#include <algorithm>

namespace fm {
namespace {

// How many copies of the group item the player holds.
constexpr char kCopiesKey[] = "Gobj1";

// Stored files hold one such list a slot; nothing reads it back.
std::string slotKey(int slot) { return "inven" + std::to_string(slot); }

// Number 31 is refused because its frame is the empty picture, so such an item would look like a
// free slot.
bool isItem(int item) {
  return item >= 1 && item <= Inventory::kGroupItem && item != Inventory::LastFNo;
}

}  // namespace

void Inventory::hideinventary() {
  scene_.fill("mcContent.mcContainer.inventoryUI", "invUI");
  invFrameHint_.clear();
  clickBoxFNo_ = lifted_ = 0;
  if (const ArrayPtr stored = scene_.record.get("invFrameHint").array()) {
    for (const Value& entry : stored->items) {
      const int item = entry.toInt();
      // Drops invalid numbers, a second group entry and whatever exceeds the slots: a stored 5,
      // 31, 101, 101 becomes 5, 101.
      if (hasRoomFor(item) && !joinsGroup(item)) invFrameHint_.push_back(item);
    }
  }
  for (int number = 1; number <= inventaryitemcount; ++number) {
    slot(number).childrenTakeInput = false;
    slot(number).handCursor = true;
  }
  SetFrame();
}

Element& Inventory::slot(int number) const {
  return scene_["mcContent.mcContainer.i" + std::to_string(number)];
}

// The slot must be at least 1; slot 0 would pass the size test and make at() throw.
int Inventory::itemIn(int slot) const {
  return slot <= std::ssize(invFrameHint_) ? invFrameHint_.at(slot - 1) : 0;
}

int Inventory::checkGroupplace(int item) const {
  const auto found = std::ranges::find(invFrameHint_, item);
  return found == invFrameHint_.end() ? 0 : static_cast<int>(found - invFrameHint_.begin()) + 1;
}

// A further copy of the group item fits even when all slots are taken, since it needs no slot of
// its own.
bool Inventory::hasRoomFor(int item) const {
  return isItem(item) && (joinsGroup(item) || invFrameHint_.size() < inventaryitemcount);
}

void Inventory::receive(int item) {
  if (!hasRoomFor(item)) return;
  // With 5, 8 held, receiving 3 gives 3, 5, 8. A group item that is already held keeps its place
  // and only its count rises.
  if (!joinsGroup(item)) {
    invFrameHint_.insert(invFrameHint_.begin(), item);
    scene_.record.set(slotKey(1), makeArray({true, true, item, "i" + std::to_string(item)}));
  }
  countCopy(item);
  SetFrame();
}

void Inventory::visibletrue(int item) {
  if (checkGroupplace(item) != 0 || !hasRoomFor(item)) return;
  invFrameHint_.push_back(item);
  countCopy(item);
  SetFrame();
}

void Inventory::visiblefalse(int item) {
  const int number = checkGroupplace(item);
  if (number == 0) return;
  invFrameHint_.erase(invFrameHint_.begin() + number - 1);
  // Without this reset, the next group item taken would go on from the old count.
  if (item == kGroupItem) scene_.record.set(kCopiesKey, 0);
  SetFrame();
}

void Inventory::setOpenItem(int item) {
  if (std::exchange(clickBoxFNo_, item) != item) show();
}

// Redraws only on a change, as a drag calls this on every pointer move.
void Inventory::setLiftedItem(int item) {
  if (std::exchange(lifted_, item) != item) show();
}

void Inventory::countCopy(int item) {
  if (item != kGroupItem) return;
  scene_.record.set(kCopiesKey, counterPlus(scene_.record.counter(kCopiesKey), 1));
}

void Inventory::SetFrame() {
  scene_.record.set("invFrameHint", makeArray({invFrameHint_.begin(), invFrameHint_.end()}));
  for (int number = 1; number <= inventaryitemcount; ++number) {
    if (itemIn(number) == 0) scene_.record.set(slotKey(number), makeArray());
  }
  show();
  scene_.tell("GroupObjFun");
}

void Inventory::show() {
  for (int number = 1; number <= inventaryitemcount; ++number) {
    const int item = itemIn(number);
    const bool pictured = item != 0 && item != lifted_;
    Element& clip = slot(number);
    clip.visible = item != 0 && item != clickBoxFNo_;
    clip.gotoAndStop(pictured ? item : LastFNo);
    const bool counted = pictured && item == kGroupItem;
    clip["txt"].setText(counted ? std::to_string(scene_.record.counter(kCopiesKey)) : "");
  }
}

}  // namespace fm
