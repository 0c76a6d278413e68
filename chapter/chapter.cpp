/*
 * Runs a chapter as a clip whose labels are states. Construction loads the package into the
 * library, init() runs the script and binds the clip's labels to enter(), and getAccess() then
 * hands over a record and sets off from "empty", which leads on to "start". An engine state ends
 * the play screen before it shows its own content, while a view needs that screen running. Calls
 * from the app are passed on to the scene, its record, its sounds or the play screen, and unload()
 * takes everything down.
 */
#include "chapter/chapter.h"

#include "chapter/completion.h"
#include "chapter/play_screen.h"
#include "chapter/script_names.h"
#include "chapter/title_page.h"
#include "platform/stage/clip.h"

namespace fm {
namespace {

// Lies under the scene, so that no tap and no glimpse gets through to the screen beneath, not even
// while the scene's input is off.
const SymbolNode& backingNode() {
  static const SymbolNode node = {
      .name = "gamecontainer",
      .art = ClipArt{
          .children = {{.art = BoxArt{{5, 7, 15}, {0, 0, Stage::kWidth, Stage::kHeight}}}}}};
  return node;
}

// The chapter game object: the scene as a machine of states, behind the app's view of a chapter.
class GameContainer : public LoadedChapter {
 public:
  // The scene receives *this before play_ and states_ are built, so it can keep the reference, but
  // a call through it at this point would reach members that do not exist yet.
  GameContainer(Core& core, ChapterHostInterface& host, const PackagePtr& package)
      : root_(makeElement(core.stage, nullptr, backingNode(), nullptr)),
        scene_(core, host, *this, package) {
    root_->add(scene_.gameMc);
    scene_.sounds.takeSwitches();
    core.library.load(package);
  }
  ~GameContainer() override { GameContainer::unload(); }

  // Runs the script and binds the states; false when the package is no chapter.
  bool init();

  // Language, number and record are set before the jump, because "empty" goes straight on to the
  // title page and the script's startHandler. The record is only handed over here; it is bound
  // when fcall() runs.
  void getAccess(const std::string& language, int chapterNo, RecordPtr record) override {
    scene_.Language = language;
    scene_.chapterNo = chapterNo;
    scene_.record.hand(std::move(record));
    scene_.goTo("empty");
  }
  void unload() override;

  Element& root() const override { return *root_; }
  Element& gameMc() const override { return *scene_.gameMc; }
  Element* mcGameCong() const override { return mcGameCong_.get(); }

  RecordPtr record() const override { return scene_.record.data(); }
  void clean() override { scene_.record.clean(); }
  void unbindRecord() override { scene_.record.unbind(); }
  void forgetHandedRecord() override { scene_.record.hand(makeRecord()); }
  void resets() override {
    play_.clock.reset();
    scene_.sounds.takeSwitches();
  }
  void playagnfn() override;

  // Sound goes off in any state, but only a running play screen is suspended. rearm() is the
  // counterpart for the play screen and does not bring the sound back.
  void removel() override {
    scene_.core.sounds.soundOff();
    if (play_.running()) play_.suspend();
  }
  void rearm() override {
    if (play_.running()) play_.listen();
  }
  void stopClock() override { play_.clock.stop(); }
  // The menu's overlay clip is null until GameMenu::build() has made it, hence the check.
  void closePauseOverlay() override {
    if (play_.running()) play_.menu.closePauseOverlay();
  }
  void SupFun() override {
    if (play_.running()) play_.SupFun();
  }
  void updateCoins() override {
    if (play_.running()) play_.display.updateCoins();
  }
  void gamesound() override { scene_.sounds.gamesound(); }
  void hideHintText() override {
    if (play_.running()) play_.overlays.hideText();
  }

  int timeCount() const override { return play_.clock.timeCount(); }
  std::string clockText() const override { return play_.clock.text(); }
  bool tutfinish2() const override { return scene_.record.flag("tutfinish2"); }

 private:
  void enter(const std::string& state);

  // The order matters: play_ is built from scene_, so it must come after it, and destruction in
  // reverse order removes play_ while scene_ is still alive.
  ElementPtr root_;
  Scene scene_;
  PlayScreen play_{scene_};
  ElementPtr mcGameCong_;
  Owner states_;
};

bool GameContainer::init() {
  Journal& journal = scene_.core.journal;
  // frameOf() gives 0 for a label that the clip lacks, so a package without these states is
  // refused before its script runs.
  for (const std::string state : {"add", "empty", "start", "game", "main1", "cong"}) {
    if (gameMc().frameOf(state) != 0) continue;
    journal.error("the scene of " + scene_.package->name() + " has no state " + state);
    return false;
  }
  gameMc().gotoAndStop("add");
  // Names are offered before the script runs so that it can use them, and the rules are read
  // afterwards because the script's run is what declares their tables.
  scene_.host.offerNames(*scene_.script);
  offerEngineNames(*scene_.script, play_);
  if (!scene_.script->run()) return false;
  try {
    scene_.rules = readRules(*scene_.script);
  } catch (const ScriptError& error) {
    journal.error("script of " + scene_.package->name() + ": " + error.what());
    return false;
  }
  // Binding comes last, so a script that fails has no state bound to enter(). Each handler holds
  // its own copy of the label's name.
  for (const ClipArt::Label& label : std::get<ClipArt>(gameMc().node().art).labels) {
    gameMc().bindFrame(label.frame, states_, [this, state = label.name] { enter(state); });
  }
  return true;
}

void GameContainer::enter(const std::string& state) {
  gameMc().stop();
  if (!isEngineState(state)) {
    // A view needs the play screen around it.
    return play_.running() ? play_.enterView() : scene_.goTo("game");
  }
  // Whatever the last state left is cleared first, so entering "game" again starts from an ended
  // play screen and an old completion panel does not linger.
  play_.end();
  mcGameCong_.reset();
  if (state == "empty") {
    scene_.goTo("start");
  } else if (state == "start") {
    showTitlePage(scene_);
    scene_.tell("startHandler");
  } else if (state == "game") {
    play_.startgame();
  } else if (state == "cong") {
    // The panel is stored before congHandler() runs, so mcGameCong() already gives it while the
    // host is being called from there.
    mcGameCong_ = scene_.fill("congUI", "fgameCong").ptr();
    congHandler(scene_, *mcGameCong_);
  }
}

// clean() binds a new record but leaves the handed one alone, so the marker of a run in progress
// has to be taken off that one separately. Otherwise the next fcall() would open a record still
// marked as saved.
void GameContainer::playagnfn() {
  scene_.core.chapter.runEnded.emit();
  scene_.record.unmarkHanded();
  resets();
  clean();
  scene_.goTo("empty");
}

// The script pointer doubles as the sign that the chapter is loaded, so a second call, such as the
// destructor's after an explicit unload, does nothing. The state bindings go first so that enter()
// cannot run during the teardown, and play ends while the script still exists.
void GameContainer::unload() {
  if (!scene_.script) return;
  states_.drop();
  play_.end();
  scene_.script.reset();
  root_->remove();
  scene_.core.library.unload(scene_.package);
}

}  // namespace

std::unique_ptr<LoadedChapter> loadChapter(Core& core, ChapterHostInterface& host,
                                           const PackagePtr& package) {
  auto chapter = std::make_unique<GameContainer>(core, host, package);
  // Dropping the chapter here runs its destructor, whose unload() takes the package out of the
  // library again.
  if (!chapter->init()) return nullptr;
  return chapter;
}

}  // namespace fm
