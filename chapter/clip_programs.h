#pragma once

#include "chapter/hint_overlays.h"

namespace fm {

// How a view's clips move on. An animation runs with input off, past its sound points, until the
// clip reaches a waiting point, where the script arms the next step.
class ClipPrograms {
 public:
  ClipPrograms(Scene& scene, HintOverlays& overlays) : scene_(scene), overlays_(overlays) {}

  // At `label`, input comes on, the clip stops and `step` runs with the clip.
  void waitingPoint(Element& clip, const std::string& label, const ScriptFunction& step);
  // At `label`, input goes off and a sound of the chapter plays.
  void soundPoint(Element& clip, const std::string& label, const std::string& sound);
  // Click-to-animate: one press on `clip` plays it from `label` and stores `value` + 1 in
  // `counter`. One clip is armed at a time.
  void Click_Movefun(Element& clip, const std::string& counter, const std::string& label,
                     const std::string& sound, int value);

 private:
  Scene& scene_;
  HintOverlays& overlays_;
  Owner armed_;
};

}  // namespace fm
