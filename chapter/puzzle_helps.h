#pragma once

#include "chapter/hint_requests.h"

namespace fm {

struct HelpPlan {
  int puzzle = 1;    // the number that the skip and the video are paid under
  int videoID1 = 0;  // the number under which the completed map remembers the skip
  int freeText = 0;  // frames of mcHintContainer; 0 for a view without that button
  int paidText = 0;
  ScriptFunction skipped;  // none for a view without the skip button
  std::string video;       // its link; "" keeps the video button hidden
};

// The help buttons of a puzzle's view: a free and a paid text, the skip and the video.
class PuzzleHelps {
 public:
  PuzzleHelps(Scene& scene, HintOverlays& overlays, HintRequests& hints)
      : scene_(scene), overlays_(overlays), hints_(hints) {}

  // For the current view, until `leave`.
  void offer(HelpPlan plan);
  void leave();
  // Shows the balance on each button, or that its help has been paid.
  void refresh();

 private:
  void offerTexts();
  // A press on the free text's button, and on the paid one's.
  void fhint();
  void coinhint();
  // Set the skip button and the video button up.
  void skipCount1();
  void videoCount1();
  void add_skip1fun();
  void funskip1Puzzle_1();
  // A callback that runs `granted`, unless the view has been left meanwhile.
  HelpCallback whenGranted(std::function<void()> granted);
  Hint paidText() const { return {Hint::Text, plan_.paidText}; }
  bool skipPaid() const;

  Scene& scene_;
  HintOverlays& overlays_;
  HintRequests& hints_;
  HelpPlan plan_;
  ElementPtr skip1_;
  ElementPtr video1_;
  Owner visit_;
};

}  // namespace fm
