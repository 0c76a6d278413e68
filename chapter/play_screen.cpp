/*
 * Joins the mechanisms of play into one screen: they are built from the record, then opened to
 * time and input, and then the script is told. suspend and listen bracket a pause, and end closes
 * the run. Two signals cross here: a clock tick advances the tutorial unless the mission panel is
 * open, and a finished scroll recounts the milestones.
 */
#include "chapter/play_screen.h"

namespace fm {

PlayScreen::PlayScreen(Scene& scene) : scene(scene) {
  scroll.arrived.connect(owner_, [this] { OncompleteFunctionend(); });
  clock.ticked.connect(owner_, [this] {
    if (!missions.panelOpen()) tutorial.guidedStep();
  });
}

void PlayScreen::startgame() {
  // What a record without the marker holds is left over from a run that has ended.
  const RecordPtr& data = scene.record.data();
  if (!data || (!scene.record.saved() && !data->entries.empty())) scene.record.clean();

  // Set before any script call, because the script's play functions throw while this is false.
  running_ = true;
  scene.sounds.takeSwitches();
  scene.sounds.gamesound();
  display.build();
  overlays.build();
  menu.build();
  hints.build();
  clock.build();
  meter.build();
  navigation.build();
  dragging.build();
  scroll.ScrollbarContentExampleView();
  inventory.hideinventary();
  missions.build();
  tutorial.resume();
  listen();

  scene.tell("inerwindowfun");
  scene.tell("gameHandler");
  // A handler called just above may already have moved the scene, and then its choice stands.
  if (scene.view() == "game") scene.goTo(navigation.currentlabel());
}

void PlayScreen::end() {
  running_ = false;
  clock.stop();
  helps.leave();
  scene.endRun();
}

void PlayScreen::enterView() {
  helps.leave();
  if (!scene.inInnerView()) inventory.setOpenItem(0);
  scene.tell(scene.view() + "Handler");
}

void PlayScreen::suspend() {
  clock.stop();
  scene.listening.drop();
  dragging.upFun1();
}

void PlayScreen::listen() {
  clock.start();
  navigation.listen();
  dragging.listen();
}

void PlayScreen::SupFun() {
  menu.showSwitches();
  scene.sounds.refresh();
  display.updateCoins();
  helps.refresh();
}

void PlayScreen::OncompleteFunctionend() {
  meter.hintloadfun();
  scene.hintnewvar = true;
  if (overlays.reomvFin != 0) itemHint.InventoryDisplay(overlays.reomvFin);
}

}  // namespace fm
