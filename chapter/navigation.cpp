#include "chapter/navigation.h"

#include <algorithm>

namespace fm {

bool isEngineState(std::string_view state) {
  return state == "add" || state == "empty" || state == "start" || state == "game" ||
         state == "cong";
}

void Navigation::build() {
  backFrame.clear();
  lastFrame_ = currentlabel();
}

void Navigation::listen() {
  scene_.gameMc->on(Input::Press, scene_.listening, "zoomFun",
                    [this](const InputEvent& press) { zoomFun(press.target.name); });
}

std::string Navigation::currentlabel() const {
  // A damaged record may name anything.
  const std::string label = scene_.record.get("labelname").toText();
  const bool usable =
      scene_.gameMc->frameOf(label) != 0 && !isEngineState(label) && !label.starts_with("iner");
  return usable ? label : "main1";
}

void Navigation::resumePoint() {
  scene_.record.set("labelname", scene_.view());
  scene_.record.markSaved();
}

void Navigation::openInnerView(int item, const std::string& view) {
  lastFrame_ = scene_.view();
  inventory_.setOpenItem(item);
  scene_.hintnewvar = true;
  scene_.goTo(view);
}

void Navigation::GlitterFun() {
  for (const std::string& hotspot : scene_.rules.main2Arr) {
    if (Element* glitter = scene_.gameMc->find(hotspot + ".glitter")) {
      glitter->visible = scene_.core.record.glitter_on();
      glitter->setInput(false);
    }
  }
}

void Navigation::zoomFun(const std::string& pressed) {
  if (pressed == "downbtn" && scene_.closecheck) {
    clearHints();
    scene_.sounds.click();
    scene_.goTo(backFrame);
  } else if (pressed == "closeBtn" && scene_.closecheck) {
    closeInnerView();
  } else if (pressed == "main1" || pressed == "main2" || pressed == "main3" || pressed == "main4") {
    // A change of room keeps an item hint that waits for a scroll, so that scrolling there still
    // shows the item; the first room, where a run begins, starts without one.
    if (pressed == "main1") overlays_.reomvFin = 0;
    overlays_.GlowVisFalseFun();
    scene_.goTo(pressed);
  } else if (pressed.find("zoom") != std::string::npos && !pressed.starts_with('f')) {
    enterCloseUp(pressed);
  }
}

void Navigation::enterCloseUp(const std::string& view) {
  clearHints();
  const auto& hotspots = scene_.rules.main2Arr;
  if (const auto hotspot = std::ranges::find(hotspots, view); hotspot != hotspots.end()) {
    // The hint towards a place that the player has found costs nothing.
    HID = static_cast<int>(hotspot - hotspots.begin()) + 1;
    scene_.core.record.SarrShownHint->push(scene_.HintKey(HID));
    scene_.core.record.SarrShownHint.store();
  }
  scene_.sounds.click();
  scene_.goTo(view);
}

void Navigation::closeInnerView() {
  clearHints();
  scene_.tell("inerwindowfun");
  scene_.goTo(lastFrame_);
}

void Navigation::clearHints() {
  overlays_.reomvFin = 0;
  overlays_.GlowVisFalseFun();
  scene_.hintnewvar = true;
}

}  // namespace fm
