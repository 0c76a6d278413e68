#pragma once

#include "chapter/tutorial.h"

namespace fm {

// The panel that ticks off the chapter's missions. Closing it with all of them done ends the run.
class Missions {
 public:
  Missions(Scene& scene, HeadsUpDisplay& display, HintOverlays& overlays, Tutorial& tutorial)
      : scene_(scene), display_(display), overlays_(overlays), tutorial_(tutorial) {}

  // Opens the panel if it has news, or if the run was left with all missions done.
  void build();
  // Marks that mission, from 1, and opens the panel; nothing if it is done already.
  void complete(int mission);
  // Opens the panel, unless the menu is open.
  void FinishAll();
  bool panelOpen() const { return count() > 0 && scene_["taskpanel"].visible; }

 private:
  int count() const { return scene_.rules.missionCount; }
  bool done(int mission) const;
  int doneCount() const;
  // A press on the mission button, and on the panel's close button.
  void task_Fun();
  void taskclose_Fun();

  Scene& scene_;
  HeadsUpDisplay& display_;
  HintOverlays& overlays_;
  Tutorial& tutorial_;
};

}  // namespace fm
