/*
 * Steps one clip, "tutorial", through its frames, with the chapter's rules naming the frames and
 * the record's flags keeping the progress. A press on a button of the shown frame leads to the
 * next: offer, pages, guided phase, skip question. Declining, skipping and completing meet in
 * `finish`, which writes the flags first and then calls `resume` to show what they now say.
 */
#include "chapter/tutorial.h"

namespace fm {

void Tutorial::resume() {
  if (!scene_.rules.tutorial) return;
  if (scene_.guided()) {
    showGuided();
  } else if (scene_.record.flag("task_show") && !scene_.record.flag("tutfinish1")) {
    tutorialfun1();
  } else {
    scene_["tutorial"].visible = false;
  }
}

void Tutorial::guidedStep() {
  const auto& rules = scene_.rules.tutorial;
  if (!rules || !scene_.guided() || scene_.reached(rules->goal)) return;
  if (!scene_.hintnewvar || !scene_.takesInput() || !scene_.record.flag("task_show")) return;
  hints_.HintCountFun1();
  // The player may leave a view only once the hint says so.
  if (scene_.game.inPlay() && !overlays_.showsBackArrow()) scene_.closecheck = false;
}

Element& Tutorial::show(int frame) {
  Element& clip = scene_["tutorial"];
  clip.visible = true;
  clip.gotoAndStop(frame);
  return clip;
}

void Tutorial::onPress(Element& button, std::function<void()> action) {
  button.onPress(scene_.run, [this, action = std::move(action)] {
    scene_.sounds.click();
    action();
  });
}

void Tutorial::tutorialfun1() {
  Element& offer = show(1);
  onPress(offer["yesbtn"], [this] { tutolisteneryes(); });
  onPress(offer["nobtn"], [this] { finish("declined"); });
}

void Tutorial::tutolisteneryes() {
  scene_.record.set("tutofinish2", true);
  showPage(0);
}

// With pages {3, 4}, index 0 shows frame 3, index 1 frame 4, and index 2 equals the size, so the
// flags are set and the guided phase begins. An empty list goes there at once.
void Tutorial::showPage(std::size_t index) {
  const std::vector<int>& pages = scene_.rules.tutorial->pages;
  if (index == pages.size()) {
    scene_.record.set("tutfinish1", true);
    scene_.record.set("tutostart1", true);
    return showGuided();
  }
  const auto tutolistener = [this, index, &pages] {
    if (index + 1 < pages.size()) scene_.sounds.click();
    showPage(index + 1);
  };
  show(pages[index])["btnclose"].onPress(scene_.run, tutolistener);
}

void Tutorial::showGuided() {
  scene_.hintnewvar = true;
  show(scene_.rules.tutorial->guided)["skip"].onPress(scene_.run, [this] {
    // The click sounds in `tutolistenerskip`, so a press under an open menu stays silent.
    if (!display_.menuOpen()) tutolistenerskip();
  });
}

void Tutorial::tutolistenerskip() {
  overlays_.GlowVisFalseFun();
  // While the question shows, this keeps `guidedStep` from giving hints; a no sets it again
  // through `showGuided`.
  scene_.hintnewvar = false;
  scene_.sounds.click();
  Element& question = show(scene_.rules.tutorial->confirmSkip);
  onPress(question["yesbtn"], [this] { finish("skipped"); });
  onPress(question["nobtn"], [this] { showGuided(); });
}

void Tutorial::finish(const std::string& how) {
  ChapterRecord& record = scene_.record;
  record.set("tutfinish1", true);
  record.set("tutfinish2", true);
  if (how != "declined") {
    // "tutofinish2" and "tutfinish2" are different keys: this clears the first and leaves the
    // second set.
    for (const char* key : {"tutostart1", "tutofinish1", "tutofinish2"}) record.set(key, false);
    record.set("tutofinish3", true);
  }
  scene_.hintnewvar = false;
  scene_.closecheck = true;
  overlays_.GlowVisFalseFun();
  resume();
  scene_.tell("tutorialEnded", {how});
}

}  // namespace fm
