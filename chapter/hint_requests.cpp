/*
 * Takes a hint from the request to the screen. A press on the button clears the old overlays and
 * puts the question to the script. The hint that comes back is shown at once in guided play;
 * otherwise the host must grant it first, and only the granted callback notes it in arrShownHint
 * and shows it.
 */
#include "chapter/hint_requests.h"

namespace fm {

// Item 5 gives 1405 and hand 2 gives 2702, while both hotspot kinds keep the bare number.
int Hint::zoomID() const {
  switch (ComeId) {
    case Item:
      return counterPlus(number, 1400);
    case Hand:
      return counterPlus(number, 2700);
    case Text:
      return 1270;
    default:
      return number;
  }
}

void HintRequests::build() {
  display_["Bghint"].onPress(scene_.run, [this] { BghintFun(); });
}

void HintRequests::BghintFun() {
  if (!display_.menuOpen()) HintCountFun1();
}

void HintRequests::HintCountFun1() {
  overlays_.GlowVisFalseFun();
  scene_.tell("hintRule", {scene_.view()});
}

// HotspotInView has the same id as Hotspot but is looked up in the other list, so an entry for one
// does not count for the other.
bool HintRequests::paid(const Hint& hint) const {
  const MainRecord& record = scene_.core.record;
  const auto& keys = hint.ComeId == Hint::Hotspot ? record.SarrShownHint : record.ZSarrShownHint;
  return keys->contains(scene_.HintKey(hint.zoomID()));
}

void HintRequests::ShowHintCheckzoom(const Hint& hint) {
  // Set before the request, because the granted callback pushes HID.
  if (hint.ComeId == Hint::Hotspot || hint.ComeId == Hint::HotspotInView) {
    navigation_.HID = hint.number;
  }
  if (scene_.guided()) return showHint(hint);

  // The callback holds its own copy of the hint, so it does not depend on the caller's object when
  // the answer comes.
  const HelpCallback callback = scene_.run.guard([this, hint](bool granted) {
    if (granted) funHintCallBackFunction(hint);
  });
  if (paid(hint)) {
    scene_.host.reduceHint(callback);
  } else {
    scene_.host.deductHintPuzzleCoins(callback, scene_.chapterNo, hint.zoomID(), hint.ComeId);
  }
}

void HintRequests::funHintCallBackFunction(const Hint& hint) {
  const ArrayPtr earlier = scene_.record.get("arrShownHint").array();
  const ArrayPtr arrShownHint = earlier ? makeArray(earlier->items) : makeArray();
  arrShownHint->push(navigation_.HID);
  scene_.record.set("arrShownHint", arrShownHint);
  display_.updateCoins();
  showHint(hint);
}

void HintRequests::showHint(const Hint& hint) {
  switch (hint.ComeId) {
    case Hint::Item:
      return itemHint_.InventoryDisplay(hint.number);
    case Hint::Hand:
      return overlays_.DummyHandVis(hint.number);
    case Hint::Text:
      if (!scene_.guided()) scene_.sounds.click();
      scene_.hintnewvar = false;
      return overlays_.showText(hint.number);
    default:
      scene_.sounds.click();
      if (hint.ComeId == Hint::HotspotInView) scene_.goTo(hint.backGoLabel);
      if (scene_.game.inPlay()) overlays_.BGHintGlow(hint.number);
  }
}

}  // namespace fm
