#pragma once

#include "chapter/clip_programs.h"
#include "chapter/combination_lock.h"
#include "chapter/game_menu.h"
#include "chapter/item_dragging.h"
#include "chapter/item_taking.h"
#include "chapter/missions.h"
#include "chapter/play_clock.h"
#include "chapter/progress_meter.h"
#include "chapter/puzzle_helps.h"
#include "chapter/tile_swap.h"

namespace fm {

// All the mechanisms of play. They last as long as the chapter; each run builds their elements
// anew, and they may be used only while `running`.
class PlayScreen {
 public:
  explicit PlayScreen(Scene& scene);

  // Builds the screen from the record, starts the clock and moves to the resume point.
  void startgame();
  // The scene is leaving play: drops all that is pending.
  void end();
  bool running() const { return running_; }
  // The scene has entered a view.
  void enterView();

  // A pause stops the clock, navigation and the inventory; `listen` brings them back.
  void suspend();
  void listen();
  // After a change of the balance or of a sound switch.
  void SupFun();

  Scene& scene;
  HeadsUpDisplay display{scene};
  PlayClock clock{scene, display};
  ProgressMeter meter{scene, display};
  HintOverlays overlays{scene};
  GameMenu menu{scene, display, overlays};
  Inventory inventory{scene};
  InventoryScroll scroll{scene, display, overlays};
  Navigation navigation{scene, overlays, inventory};
  ItemTaking taking{scene, display, overlays, inventory, scroll};
  ItemDragging dragging{scene, display, overlays, inventory, navigation};
  ItemHint itemHint{scene, overlays, inventory};
  HintRequests hints{scene, display, overlays, itemHint, navigation};
  ClipPrograms clips{scene, overlays};
  CombinationLock lock{scene, overlays};
  TileSwap tiles{scene};
  PuzzleHelps helps{scene, overlays, hints};
  Tutorial tutorial{scene, display, overlays, hints};
  Missions missions{scene, display, overlays, tutorial};

 private:
  // The end of a scroll of the inventory.
  void OncompleteFunctionend();

  bool running_ = false;
  Owner owner_;
};

}  // namespace fm
