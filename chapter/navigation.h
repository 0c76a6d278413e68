#pragma once

#include "chapter/hint_overlays.h"
#include "chapter/inventory.h"

namespace fm {

// Moves the player between the views, by the name of what was pressed.
class Navigation {
 public:
  Navigation(Scene& scene, HintOverlays& overlays, Inventory& inventory)
      : scene_(scene), overlays_(overlays), inventory_(inventory) {}

  void build();
  void listen();

  // The view that a run starts or resumes in.
  std::string currentlabel() const;
  // Makes the current view that one.
  void resumePoint();
  void openInnerView(int item, const std::string& view);
  // Makes the view's hotspots sparkle, or not, as the player's setting says.
  void GlitterFun();

  std::string backFrame;  // where the back button leads
  int HID = 0;            // the hotspot last entered or hinted at

 private:
  void zoomFun(const std::string& pressed);
  void enterCloseUp(const std::string& view);
  void closeInnerView();
  void clearHints();

  Scene& scene_;
  HintOverlays& overlays_;
  Inventory& inventory_;
  std::string lastFrame_;  // the view that the inner view was opened from
};

// Whether the engine, not the chapter's script, handles that state of the scene.
bool isEngineState(std::string_view state);

}  // namespace fm
