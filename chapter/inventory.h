#pragma once

#include <vector>

#include "chapter/scene.h"

namespace fm {

// The items that the player holds, newest first, and the slots that show them: a slot shows item n
// as its frame n.
class Inventory {
 public:
  static constexpr int inventaryitemcount = 34;  // slots
  static constexpr int LastFNo = 31;             // the frame that shows no item
  static constexpr int kGroupItem = 101;         // all its copies share one slot

  explicit Inventory(Scene& scene) : scene_(scene) {}

  // Sets the slots up from the record.
  void hideinventary();

  // Slots count from 1.
  Element& slot(int number) const;
  // 0 for an empty slot.
  int itemIn(int slot) const;
  // The first slot that holds `item`; 0 when none does.
  int checkGroupplace(int item) const;
  // Whether `item` would only raise the count of the group item.
  bool joinsGroup(int item) const { return item == kGroupItem && checkGroupplace(item) != 0; }
  bool hasRoomFor(int item) const;

  // A taken item lands in the first slot.
  void receive(int item);
  // Adds an item that is not held yet behind the others.
  void visibletrue(int item);
  // Removes an item, with all its copies, and closes the gap.
  void visiblefalse(int item);

  // The item whose inner view is open, and whose slot is hidden meanwhile; 0 for none.
  void setOpenItem(int item);
  // The item that is being dragged, and whose slot looks empty meanwhile; 0 for none.
  void setLiftedItem(int item);

 private:
  void countCopy(int item);
  // Writes the items into the record, shows them and tells the script.
  void SetFrame();
  void show();

  Scene& scene_;
  std::vector<int> invFrameHint_;
  int clickBoxFNo_ = 0;  // the open item
  int lifted_ = 0;
};

}  // namespace fm
