/*
 * Records finished missions and shows them on a panel. The panel opens through FinishAll, whether
 * from the button, a new completion or leftover news at the start, and closing it does the
 * follow-up: it marks the ticks as seen, lets an unfinished tutorial go on and, once all missions
 * are done, ends the run.
 */
#include "chapter/missions.h"

namespace fm {
namespace {

std::string doneKey(int mission) { return "task" + std::to_string(mission); }
// The player has seen its tick.
std::string shownKey(int mission) { return doneKey(mission) + "_show"; }

}  // namespace

void Missions::build() {
  if (count() == 0) {
    // Uses find because a chapter without missions may have no such button.
    if (Element* button = scene_.gameMc->find("task")) button->visible = false;
    display_.closeUp();
    return;
  }
  scene_["taskpanel"].visible = false;
  scene_["taskpanel.btclose"].onPress(scene_.run, [this] { taskclose_Fun(); });
  scene_["task"].onPress(scene_.run, [this] { task_Fun(); });
  bool news = doneCount() == count();
  for (int mission = 1; mission <= count(); ++mission) {
    // With mission 2 done, the panel opens unless task2_show is set.
    news = news || (done(mission) && !scene_.record.flag(shownKey(mission)));
  }
  if (news) FinishAll();
}

void Missions::complete(int mission) {
  if (done(mission)) return;
  // Stored before the panel is tried, so a completion under an open menu is kept and counts as
  // news at the next build.
  scene_.record.set(doneKey(mission), true);
  FinishAll();
}

bool Missions::done(int mission) const { return scene_.record.flag(doneKey(mission)); }

int Missions::doneCount() const {
  int total = 0;
  for (int mission = 1; mission <= count(); ++mission) total += done(mission) ? 1 : 0;
  return total;
}

void Missions::FinishAll() {
  if (count() == 0 || display_.menuOpen()) return;
  overlays_.GlowVisFalseFun();
  Element& panel = scene_["taskpanel"];
  panel.visible = true;
  for (int mission = 1; mission <= count(); ++mission) {
    panel["Mission" + std::to_string(mission) + ".a1"].gotoAndStop(done(mission) ? 2 : 1);
  }
  panel["mpan.Tbtn"].gotoAndStop(done(count()) ? 3 : doneCount() > 0 ? 2 : 1);
}

void Missions::task_Fun() {
  scene_.sounds.click();
  FinishAll();
}

void Missions::taskclose_Fun() {
  scene_.sounds.playsound1("closebtn");
  scene_.hintnewvar = true;
  scene_["taskpanel"].visible = false;
  scene_.record.set("task_show", true);
  if (!scene_.record.flag("tutfinish1")) tutorial_.resume();
  for (int mission = 1; mission <= count(); ++mission) {
    // Marked on closing rather than on opening, so a panel that was left open still counts as
    // unseen.
    if (done(mission)) scene_.record.set(shownKey(mission), true);
  }
  // The script is asked first; the view cong follows only if tell returns false.
  if (doneCount() == count() && !scene_.tell("missionsDone")) scene_.goTo("cong");
}

}  // namespace fm
