/*
 * Registers with the sandbox the names by which a chapter's script reads and drives the engine.
 * State names lead to the record, the scene and the back frame and carry no check; the others lead
 * to a PlayScreen mechanism and are checked at each call for a running play. Script tables are
 * turned into plans here, with defaults for optional keys, so that the mechanisms get typed
 * values. The closures hold references to play, its scene and its navigation, which must outlive
 * the script's use of them.
 */
#include "chapter/script_names.h"

#include "chapter/play_screen.h"

namespace fm {
namespace {

using Text = const std::string&;
using Names = std::initializer_list<std::pair<const char*, Native>>;

// Keeps the list's order, on which the callers rely: for the tiles, the first number belongs to
// q1.
std::vector<int> integers(const ScriptValue& list) {
  std::vector<int> numbers;
  for (const ScriptValue& entry : list.table().items) numbers.push_back(entry.integer());
  return numbers;
}

// These need the play screen, so a call from elsewhere is an error of the script.
void offerInPlay(Sandbox& sandbox, PlayScreen& play, Names names) {
  for (const auto& [name, native] : names) {
    // The check runs when the script calls, not when the name is offered, so one registration
    // serves run after run.
    sandbox.offer(name, native.withCheck([&play] {
      if (!play.running()) throw ScriptError("only during play");
    }));
  }
}

template <class T>
void offerVariable(Sandbox& sandbox, const char* name, T& variable) {
  // Reads and writes go straight to the C++ variable, held by reference, so the engine sees the
  // script's change at once.
  sandbox.offerProperty(
      name, [&variable] { return variable; },
      [&variable](T value) { variable = std::move(value); });
}

void offerState(Sandbox& sandbox, Scene& scene, Navigation& navigation) {
  ChapterRecord& record = scene.record;
  const auto file = [&record](Text key, Value value) {
    // A refused write becomes a script error, so a chapter can't go on as if the value had been
    // kept.
    if (!record.setWithin(key, std::move(value))) {
      throw ScriptError("the chapter's record is full: " + key + " is not kept");
    }
  };
  // counters, flags and record are three typed doors to one store: a key written through one is
  // the same key when read through another.
  sandbox.offerFields(
      "counters", [&](Text key) { return record.counter(key); },
      [file](Text key, int value) { file(key, value); });
  sandbox.offerFields(
      "flags", [&](Text key) { return record.flag(key); },
      [file](Text key, bool value) { file(key, value); });
  sandbox.offerFields(
      "record", [&](Text key) { return record.get(key); },
      [file](Text key, Value value) { file(key, std::move(value)); });
  // These have a reader and no writer, and are worked out at each read; guided, for example, turns
  // false as soon as the tutfinish2 flag is set.
  sandbox.offerProperty("gameMc", [&] { return scene.gameMc; });
  sandbox.offerProperty("Language", [&] { return scene.Language; });
  sandbox.offerProperty("WalkThrough_url_no", [&] { return scene.chapterNo; });
  sandbox.offerProperty("guided", [&] { return scene.guided(); });
  offerVariable(sandbox, "hintnewvar", scene.hintnewvar);
  offerVariable(sandbox, "closecheck", scene.closecheck);
  offerVariable(sandbox, "backFrame", navigation.backFrame);
  // Offered without the play check, so a script can switch input and play sounds outside a run
  // too.
  sandbox.offer("enabletrue", [&] { scene.enabletrue(); });
  sandbox.offer("enablefalse", [&] { scene.enablefalse(); });
  sandbox.offer("playsound", [&](Text name) { scene.sounds.playsound(name); });
  sandbox.offer("playsound1", [&](Text name) { scene.sounds.playsound1(name); });
}

void offerViews(Sandbox& sandbox, PlayScreen& play) {
  // A mark changes the set alone; the meter follows at the next hintloadfun, which a script can
  // call itself or leave to the end of an inventory scroll.
  offerInPlay(sandbox, play,
              {{"resumePoint", [&] { play.navigation.resumePoint(); }},
               {"GlitterFun", [&] { play.navigation.GlitterFun(); }},
               {"hiddenStar", [&](Element& star) { play.taking.armStar(star); }},
               {"markMilestone", [&](int milestone) { play.meter.mark(milestone); }},
               {"markMilestones", [&] { play.meter.markFromCounters(); }},
               {"hintloadfun", [&] { play.meter.hintloadfun(); }},
               {"updateCoins", [&] { play.display.updateCoins(); }},
               {"completeMission", [&](int mission) { play.missions.complete(mission); }},
               {"FinishAll", [&] { play.missions.FinishAll(); }},
               {"resumeTutorial", [&] { play.tutorial.resume(); }},
               {"Tutclosefun", [&] { play.tutorial.Tutclosefun(); }}});
}

void offerItems(Sandbox& sandbox, PlayScreen& play) {
  // Makes four script functions from one body. variant is copied into the inner closure because
  // this parameter is gone by the time the script calls.
  const auto take = [&](int variant) {
    return [&play, variant](Element& object, int item, Text counter, int value) {
      play.taking.object_takenfun(variant, object, item, counter, value);
    };
  };
  offerInPlay(
      sandbox, play,
      {{"object_takenfun", take(1)},
       {"object_takenfun2", take(2)},
       {"object_takenfun3", take(3)},
       {"object_takenfun4", take(4)},
       {"visibletrue", [&](int item) { play.inventory.visibletrue(item); }},
       {"visiblefalse", [&](int item) { play.inventory.visiblefalse(item); }},
       {"checkGroupplace", [&](int item) { return play.inventory.checkGroupplace(item); }}});
}

// clue and sound may be left out and become empty, and a missing button becomes null; the other
// keys are read without a default.
LockPlan lockPlan(const ScriptValue& lock) {
  return {.Mc = lock["clip"].element().ptr(),
          .ansarr = integers(lock["answer"]),
          .vstr = lock["counter"].text(),
          .vstr1 = counterPlus(lock["value"].integer(), 1),
          .cluestr = lock["clue"].orElse("").text(),
          .curLabel = lock["label"].text(),
          .Curname = lock["buttons"].text(),
          .MCurname = lock["wheels"].text(),
          .Soundname = lock["sound"].orElse("").text(),
          .Llockname = lock["button"].isNil() ? nullptr : lock["button"].element().ptr()};
}

HelpPlan helpPlan(const ScriptValue& helps) {
  // Read first, as the fallback for videoID1 is derived from it. A table with puzzle alone gives a
  // plan without text buttons, without a skip and with the video button hidden.
  const int puzzle = helps["puzzle"].integer();
  return {.puzzle = puzzle,
          .videoID1 = helps["videoID1"].orElse(counterPlus(puzzle, 9)).integer(),
          .freeText = helps["freeText"].orElse(0).integer(),
          .paidText = helps["paidText"].orElse(0).integer(),
          .skipped = helps["skipped"].isNil() ? ScriptFunction() : helps["skipped"].function(),
          .video = helps["video"].orElse("").text()};
}

void offerPuzzles(Sandbox& sandbox, PlayScreen& play) {
  const auto waitingPoint = [&](Element& clip, Text label, std::optional<ScriptFunction> step) {
    play.clips.waitingPoint(clip, label, std::move(step).value_or(ScriptFunction()));
  };
  const auto soundPoint = [&](Element& clip, Text label, Text sound) {
    play.clips.soundPoint(clip, label, sound);
  };
  const auto click = [&](Element& clip, Text counter, Text label, Text sound, int value) {
    play.clips.Click_Movefun(clip, counter, label, sound, value);
  };
  const auto tiles = [&](const ScriptValue& puzzle) {
    play.tiles.funz1(puzzle["board"].element(), integers(puzzle["start"]), integers(puzzle["goal"]),
                     puzzle["solved"].function());
  };
  offerInPlay(
      sandbox, play,
      {{"waitingPoint", waitingPoint},
       {"soundPoint", soundPoint},
       {"Click_Movefun", click},
       {"openLock", [&](const ScriptValue& lock) { play.lock.openLock(lockPlan(lock)); }},
       {"tileSwap", tiles},
       {"puzzleHelps", [&](const ScriptValue& plan) { play.helps.offer(helpPlan(plan)); }}});
}

void offerHints(Sandbox& sandbox, PlayScreen& play) {
  // One maker for four kinds: hint.item called with 4 requests {Hint::Item, 4}. kind is fixed at
  // registration, number comes with the call.
  const auto hint = [&](Hint::Kind kind) {
    return [&play, kind](int number) { play.hints.ShowHintCheckzoom({kind, number}); };
  };
  const auto elsewhere = [&](Text view, int hotspot) {
    play.hints.ShowHintCheckzoom({Hint::HotspotInView, hotspot, view});
  };
  offerInPlay(sandbox, play,
              {{"hint.hotspot", hint(Hint::Hotspot)},
               {"hint.item", hint(Hint::Item)},
               {"hint.hand", hint(Hint::Hand)},
               {"hint.text", hint(Hint::Text)},
               {"hint.hotspotIn", elsewhere},
               {"hint.back", [&] { play.overlays.DownVisible(); }},
               {"GlowVisFalseFun", [&] { play.overlays.GlowVisFalseFun(); }}});
}

}  // namespace

void offerEngineNames(Sandbox& sandbox, PlayScreen& play) {
  offerState(sandbox, play.scene, play.navigation);
  offerViews(sandbox, play);
  offerItems(sandbox, play);
  offerPuzzles(sandbox, play);
  offerHints(sandbox, play);
}

}  // namespace fm
