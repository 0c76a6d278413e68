/*
 * Carries a chapter from its loaded package through play to its release. The loading page calls
 * handOver, which makes hosted_ the chapter in play and publishes it through core_.chapter;
 * MainMenu files its record and unloads it. Replaying, clearing and changing the language do
 * nothing while hosted_ is null. The current number in the record can move on during play, so
 * walkNO keeps the one under which the hosted chapter was started.
 */
#include "progress/chapter_host.h"

#include "chapter/chapter.h"
#include "services/services.h"

namespace fm {

ChapterHost::ChapterHost(Core& core, Services& services, LevelFiles& files,
                         ChapterPackages& packages, ChapterHostInterface& gateway)
    : core_(core),
      services_(services),
      files_(files),
      gateway_(gateway),
      page_(core, services, packages,
            [this](const PackagePtr& package) { return handOver(package); }),
      stoppedNotice_(core.display.place(Layer::Notices, "stoppedChapterNotice")) {
  (*stoppedNotice_)["btnClose"].onClick(owner_, [this] {
    core_.sounds.btnSoundFun();
    stoppedNotice_->visible = false;
  });
  core_.screens.bind(Screen::gamePage, [this] {
    files_.CreateStoreFun();
    page_.open();
  });
  wireReplayPanel();
  if (core_.settings.flag("developerAids")) wireDeveloperButtons();
}

// core_.chapter holds a plain pointer to the hosted chapter, which is destroyed along with this
// object.
ChapterHost::~ChapterHost() { core_.chapter.MainRefMc = nullptr; }

void ChapterHost::GameLoadfun() {
  core_.sounds.btnSoundFun();
  core_.record.MainStorage();
  core_.screens.go(Screen::gamePage);
}

// Returns false, with the record untouched, when the package yields no chapter. Otherwise
// `started` is emitted last, when the chapter is on display and its scene has been sent to "game".
bool ChapterHost::handOver(const PackagePtr& package) {
  hosted_ = loadChapter(core_, gateway_, package);
  if (!hosted_) return false;
  MainRecord& record = core_.record;
  const int number = record.ssst();
  record.arrWaitingRemove->pushOnce(number);
  record.arrWaitingRemove.store();
  record.lastEntryNo.store(number);
  record.MainStorage();

  LoadedChapter& chapter = *hosted_;
  // Tied to watching_, which unload() drops, so that the watch ends with the chapter it was set
  // for.
  core_.frameWatch.watch(
      watching_, package, [this] { return hosted_ && hosted_->root().shown(); },
      [this] { stopHeld(); });
  core_.chapter.MainRefMc = &chapter;
  core_.chapter.walkNO = number;
  core_.display.layer(Layer::Chapter).add(chapter.root().ptr());
  core_.sounds.soundOff();
  getAccess();
  core_.chapter.levelSkipFin = false;
  services_.analytics.logLevelStartEvent(std::to_string(number));
  chapter.gameMc().gotoAndStop("start");
  chapter.gameMc().gotoAndStop("game");
  started.emit();
  return true;
}

void ChapterHost::getAccess() {
  const int number = core_.chapter.walkNO;
  hosted_->getAccess(core_.stage.language(), number, files_.Game(number));
}

// Without a hosted chapter this only sees to the sound, the record and the change of screen. With
// one, its record must be filed before unload(), which gives hosted_ away.
void ChapterHost::MainMenu() {
  core_.sounds.soundOff();
  core_.record.LastEntryLevel.store(core_.record.ssst());
  if (hosted_) {
    if (hosted_->inPlay() && !hosted_->at("inst")) hosted_->removel();
    // Under its own number, since Next has made the following chapter the current one by now.
    files_.file(core_.chapter.walkNO, hosted_->record());
    core_.sounds.adoptChapterSwitches();
    unload();
    services_.cloud.CheckNetBeforeSave();
  }
  if (core_.record.bgsoundon()) core_.sounds.gamesound1();
  core_.record.MainStorage();
  core_.screens.go(Screen::selectionLevel);
}

void ChapterHost::stopHeld() {
  MainMenu();
  present(*stoppedNotice_);
}

// The order matters: listeners of runEnded still find MainRefMc set, and it is cleared before the
// chapter is given away. The call may come from one of the chapter's own handlers, so the chapter
// moves to leaving_ and is destroyed by a scheduled call. The move leaves hosted_ null, which the
// other methods test.
void ChapterHost::unload() {
  watching_.drop();
  core_.chapter.runEnded.emit();
  hosted_->unload();
  core_.chapter.MainRefMc = nullptr;
  leaving_.push_back(std::move(hosted_));
  core_.scheduler.after(owner_, 0, [this] { leaving_.clear(); });
}

void ChapterHost::ClearShar() {
  if (!hosted_) return;
  hosted_->clean();
  hosted_->unbindRecord();
}

// The replay panel's button calls only the chapter's playagnfn(); this also resets and cleans the
// chapter and sends its scene through "start" to "game" again.
void ChapterHost::playagnfun() {
  if (!hosted_) return;
  LoadedChapter& chapter = *hosted_;
  core_.sounds.soundOff();
  chapter.playagnfn();
  chapter.resets();
  chapter.clean();
  chapter.gameMc().gotoAndStop("start");
  chapter.gameMc().gotoAndStop("game");
  services_.adverts.ShowIronsourceInterstitials();
}

// The chapter stays loaded and is merely hidden, so that handOverAgain() can show it without
// another load.
void ChapterHost::langfun() {
  if (!hosted_) return;
  core_.sounds.soundOff();
  hosted_->root().visible = false;
  core_.screens.go(Screen::LangBg);
}

// Announces the end of the former run first; getAccess() then passes on the stage's present
// language and the chapter's file.
void ChapterHost::handOverAgain() {
  if (!hosted_) return;
  core_.chapter.runEnded.emit();
  hosted_->root().visible = true;
  getAccess();
}

void ChapterHost::wireReplayPanel() {
  Element& panel = *core_.display.place(Layer::Popups, "ReplayPanel");
  panel["closeBtn"].onPress(owner_, [&panel] { panel.visible = false; });
  panel["playagain"].onPress(owner_, [this, &panel] {
    panel.visible = false;
    if (!hosted_) return;
    core_.sounds.soundOff();
    hosted_->playagnfn();
  });
}

void ChapterHost::wireDeveloperButtons() {
  Element& buttons = *core_.display.place(Layer::Developer, "sceneStepper");
  core_.screens.entering.connect(
      owner_, [&buttons](Screen screen) { buttons.visible = screen == Screen::gamePage; });
  const auto wire = [&](const char* name, void (*move)(Element & scene)) {
    // hosted_ is looked up at each press, since the buttons outlast any one chapter.
    buttons[name].onPress(owner_, [this, move] {
      if (hosted_) move(hosted_->gameMc());
    });
  };
  wire("nextbtn", [](Element& scene) { scene.gotoAndStop(scene.frame() + 1); });
  wire("prevbtn", [](Element& scene) { scene.gotoAndStop(scene.frame() - 1); });
  wire("prevbtn1", [](Element& scene) { scene.gotoAndStop("zoom51"); });
}

}  // namespace fm
