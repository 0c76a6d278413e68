#pragma once

#include <functional>
#include <optional>
#include <string>

#include "chapter/chapter_record.h"
#include "chapter/chapter_rules.h"
#include "chapter/chapter_sounds.h"
#include "platform/script/sandbox.h"

namespace fm {

// What all the mechanisms of a loaded chapter share: the scene clip with its input switch, the
// record, the sounds and the script.
class Scene {
 public:
  Scene(Core& core, ChapterHostInterface& host, LoadedChapter& game, const PackagePtr& package);

  Core& core;
  ChapterHostInterface& host;
  LoadedChapter& game;
  const PackagePtr package;
  const ElementPtr gameMc;
  ChapterRecord record;
  ChapterSounds sounds;
  std::optional<Sandbox> script;  // none once the chapter is unloaded
  ChapterRules rules;
  int chapterNo = 1;
  std::string Language = "english";

  Owner run;        // dropped when the title page, a new play screen or the completion comes
  Owner listening;  // navigation and the inventory's input: dropped by a pause too

  bool hintnewvar = false;  // the guided tutorial may show its next hint
  bool closecheck = true;   // the back and close buttons work

  Element& operator[](std::string_view path) const { return (*gameMc)[path]; }
  std::string view() const { return gameMc->label(); }
  bool inInnerView() const { return view().starts_with("iner"); }
  void goTo(const std::string& state) const { gameMc->gotoAndStop(state); }
  // Makes a new instance of the library symbol the only content of that child of the scene.
  Element& fill(std::string_view holder, const std::string& symbol) const;
  void after(double milliseconds, std::function<void()> task) const;
  void tween(Element& element, double seconds, const TweenTo& to,
             std::function<void()> done = {}) const;

  // The scene's input switch; the last call wins.
  void enablefalse() const { gameMc->setInput(false); }
  void enabletrue();
  bool takesInput() const { return gameMc->takesInput; }
  // A step of the player starts its animation: input goes off, and the automatic hint is armed
  // again when it comes back.
  void beginStep();

  // Calls the script's function of that name; false when it has none or it failed.
  bool tell(const std::string& function, const ScriptArguments& arguments = {});
  // Drops all that is pending, the script's too, and leaves input on.
  void endRun();

  bool reached(const Threshold& goal) const { return record.counter(goal.counter) >= goal.atLeast; }
  // The guided phase of the tutorial, in which hints are free.
  bool guided() const { return record.flag("tutfinish1") && !record.flag("tutfinish2"); }
  // What the app's lists of paid helps hold for this chapter's help `id`.
  std::string HintKey(int id) const { return std::to_string(chapterNo) + std::to_string(id); }
  std::string balanceText() const;

 private:
  bool stepRunning_ = false;
};

}  // namespace fm
