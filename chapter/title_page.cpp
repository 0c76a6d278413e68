/*
 * Fills the title page and leads to "game" in two ways: resuming goes there directly, a new game
 * clears the record first. The play button opens the popup with both choices when a run is saved.
 */
#include "chapter/title_page.h"

namespace fm {
namespace {

void newGame(Scene& scene) {
  // Announced before the record is cleaned, so listeners can still read the run that ends.
  scene.core.chapter.runEnded.emit();
  scene.game.resets();
  scene.record.clean();
  scene.goTo("game");
}

}  // namespace

void showTitlePage(Scene& scene) {
  scene.record.fcall();
  const bool inProgress = scene.record.saved();
  if (!inProgress) scene.game.resets();
  const auto resume = [&scene] { scene.goTo("game"); };

  scene.fill("titilebtn", "titileMc");
  Element& popup = scene.fill("sharebtn", "Sharepop");
  popup.visible = false;
  popup["btnPlay"].onPress(scene.run, [&scene] { newGame(scene); });
  popup["btnContinue"].onPress(scene.run, resume);

  const auto btnPlayclickfun = [&scene, popup = popup.ptr()] {
    if (scene.record.saved()) {
      popup->visible = true;
    } else {
      newGame(scene);
    }
  };
  scene.fill("playbt", "playbtn").onPress(scene.run, btnPlayclickfun);
  Element& continueButton = scene.fill("btnCon", "btnContinue");
  continueButton.visible = inProgress;
  continueButton.onPress(scene.run, resume);
}

}  // namespace fm
