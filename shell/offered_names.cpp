/*
 * Binds names on a chapter script's `host` object to the app's own components. offerNames runs the
 * groups in turn, and each hands the sandbox small functions that refer to the live components,
 * which must therefore outlast the script's last call. Several names may lead to one function.
 * Helps that can be refused take a script function and answer it with a yes or no, while panels
 * open with the script's pending owner noted as the asker. Stored fields go in last, as the
 * fallback for other names.
 */
#include "shell/offered_names.h"

#include "platform/script/sandbox.h"
#include "shell/app_shell.h"

namespace fm {
namespace {

using Rows = std::initializer_list<std::pair<const char*, Native>>;
using Text = const std::string&;
using Answer = const ScriptFunction&;

// A row holds the bare name: "coinPanel" is offered as "host.coinPanel".
void offer(Sandbox& script, Rows rows) {
  for (const auto& [name, function] : rows) script.offer(std::string("host.") + name, function);
}

// Turns the script's answer function into the callback that the economy takes. `Answer` is a
// reference, but the capture by value copies the ScriptFunction, so a reply may come after the
// script's call has returned. The script gets one argument, whether the help was granted.
HelpCallback callback(Answer answer) {
  return [answer](bool granted) { answer({granted}); };
}

// `open`, as a panel that the chapter opens, whatever it leads to.
Native opening(Sandbox& script, Core& core, std::function<void()> open) {
  return [&script, &core, open = std::move(open)] {
    // The guard needs a name: an unnamed temporary would end on this line, before `open` runs.
    // pending() is asked at each call, not once when the name is bound.
    const ContentPanels::Asking asking(core.panels, script.pending());
    open();
  };
}

void offerHelps(Sandbox& script, Core& core, Economy& economy) {
  // Script arguments arrive by position, so the parameter order here is part of what chapters rely
  // on.
  const Native hint = [&](Answer answer, int chapter, int id, int kind) {
    economy.hint.deductHintPuzzleCoins(callback(answer), chapter, id, kind);
  };
  // The number between the answer and the puzzle is accepted and ignored. reduceWalk leads here
  // too, despite its name.
  const Native video = [&](Answer answer, int, int puzzle) {
    economy.puzzleVideo.deductvideoPuzzleCoins(callback(answer), puzzle);
  };
  const Native walkthrough =
      opening(script, core, [&] { economy.walkthrough.deductWalkthroughCoins(); });
  // The answer comes first in these rows except in deductSkiplevelkeys, which takes an unused
  // number before it. The walkthrough rows take no answer.
  offer(
      script,
      {
          {"deductHintPuzzleCoins", hint},
          {"deductHintPuzzleCoinsNew", hint},
          {"reduceHint", [&](Answer answer) { economy.hint.reduceHint(callback(answer)); }},
          {"deductSkipPuzzleCoins",
           [&](Answer answer, int, int puzzle) {
             economy.puzzleSkip.deductSkipPuzzleCoins(callback(answer), puzzle);
           }},
          {"reduceSkip", [&](Answer answer) { economy.puzzleSkip.reduceSkip(callback(answer)); }},
          {"deductvideoPuzzleCoins", video},
          {"reduceWalk", video},
          {"deductSkiplevelkeys",
           [&](int, Answer answer) { economy.chapterSkip.deductSkiplevelkeys(callback(answer)); }},
          {"walkthroughFun", walkthrough},
          {"deductWalkthroughCoins", walkthrough},
      });
}

void offerRewards(Sandbox& script, Core& core, Economy& economy) {
  const Native open = opening(script, core, [&] { economy.earnPanel.coinPanel(); });
  const Native clickAndOpen = opening(script, core, [&] {
    core.sounds.btnSoundFun();
    economy.earnPanel.coinPanel();
  });
  offer(script, {
                    {"coinPanel", open},
                    {"GcoinPanel", open},
                    {"EcoinPanel", open},
                    {"coinTActions", clickAndOpen},
                    {"GcoinTActions", clickAndOpen},
                    {"EcoinTActions", clickAndOpen},
                    {"updateCoins", [&] { economy.wallet.updateCoins(); }},
                    {"saveHintCount", [&](int chapter) { economy.wallet.saveHintCount(chapter); }},
                    {"TimeChecker", [&] { economy.achievements.TimeChecker(); }},
                });
  // Ids run from 1 to kAchievementCount inclusive, giving host.AchievementFun1,
  // host.AchievementFun2 and so on. `id` is captured by value, as the loop variable is gone when
  // the script calls.
  for (int id = 1; id <= kAchievementCount; ++id) {
    script.offer("host.AchievementFun" + std::to_string(id),
                 [&economy, id] { economy.achievements.AchievementFun(id); });
  }
}

void offerShell(Sandbox& script, AppShell& app) {
  Core& core = app.core;
  // `core` is itself a reference, so the capture refers to the app's core and stays good after
  // this function returns. A plain local captured this way would dangle.
  const Native click = [&] { core.sounds.btnSoundFun(); };
  offer(script, {
                    {"btnSoundFun", click},
                    {"ClickSound", click},
                    {"onclikFFFun", click},
                    {"Playsound", [&](Text name) { core.sounds.Playsound(name); }},
                    {"FinishSound", [&] { core.sounds.FinishSound(); }},
                    {"PlayClap", [&] { core.sounds.Playsound("clapping"); }},
                    {"soundOff", [&] { core.sounds.soundOff(); }},
                    {"MainStorage", [&] { core.record.MainStorage(); }},
                    {"startanim", [&] { app.busy.startanim(); }},
                    {"stopanim", [&] { app.busy.stopanim(); }},
                    {"notifyurl", [&](Text line) { core.notifyurl.emit(line); }},
                    {"notifyPUR", [&](Text line) { app.developerAids.notifyPUR(line); }},
                });
  // The indicator swallows every touch, and a script that has failed may never take it down.
  script.onFailure([&] { app.busy.stopanim(); });
}

void offerProgress(Sandbox& script, Core& core, Progress& progress) {
  // Leaving unloads the chapter's script, which can pay for nothing after that: the rest of the
  // way to the selection is the app's own work.
  const Native leave = [&] {
    // `paying` is built on `own`, so `own` is declared first and destroyed last. Both last through
    // MainMenu, whose work is thereby counted as the app's.
    AppsOwnWork own;
    const WorkMeter::Paying paying(core.stage.meter(), own);
    progress.host.MainMenu();
  };
  offer(script, {
                    {"MainMenu", leave},
                    {"Home_btnCong", leave},
                    {"test", leave},
                    {"RateMeShorcut",
                     [&] {
                       // Without a loaded chapter there is no clip to move, and the call does
                       // nothing.
                       if (core.chapter.loaded()) core.chapter->gameMc().gotoAndStop("cong");
                     }},
                    {"callBackFun",
                     [&](const Value& granted) {
                       // A null counts as a yes; otherwise the value's truth decides, so a plain
                       // false refuses.
                       progress.selection.callBackFun(granted.isNull() || granted.toBool());
                     }},
                    {"DownloadnextlevelFile", [&] { progress.packages.DownloadnextlevelFile(); }},
                });
  // The one fixed name here that a script can both read and write: it gets a getter and a setter,
  // while the fixed names in offerFields get a getter only.
  script.offerProperty(
      "host.nssst", [&] { return progress.packages.nssst; },
      [&](int chapter) { progress.packages.nssst = chapter; });
}

void offerLinks(Sandbox& script, AppShell& app) {
  Core& core = app.core;
  NewGameCampaign& campaign = app.promotions.campaign;
  // The chapter's questions belong to its run, and a no holds until the next one.
  Owner& asker = script.pending();
  offer(script, {
                    {"NativerUrl", [&](Text link) { core.links.NativerUrl(link, asker); }},
                    {"share_btnFun", [&] { core.links.share_btnFun(); }},
                    {"support_btnFun",
                     opening(script, core, [&] { app.promotions.support.support_btnFun(); })},
                    {"GGEcoinTActions",
                     [&] { core.links.askFun(core.settings.text("storeSearch"), asker); }},
                    {"moreFunCong",
                     [&] {
                       // Once each time the question comes up, however often it is asked for.
                       if (core.links.askFun(core.settings.text("developerPage"), asker)) {
                         app.services.analytics.logRatingEvent();
                       }
                     }},
                    {"newGamePromotionNew", [&] { campaign.newGamePromotionNew(); }},
                    {"newgamepromotionday1", [&] { campaign.newgamepromotionday1(); }},
                    {"newgamepromotionday2", [&] { campaign.newgamepromotionday2(); }},
                });
}

// Chapters may call these, and nothing follows.
void offerEmptyHooks(Sandbox& script) {
  for (const char* name :
       {"cloudFun", "FunPuzzle", "level_progress", "sharingFun", "shareFunCong", "Ratingfun1",
        "DatabaseRequest", "DatabaseRequest1", "CheckNextlevelValidate"}) {
    script.offer(std::string("host.") + name, [] {});
  }
}

// Any other name is a stored field; writing one also copies it into the main record.
void offerFields(Sandbox& script, Core& core) {
  // Both names read the same walkNO; the lambda uses only `core`, never the loop's `name`.
  for (const char* name : {"host.walkNO", "host.WalkThrough_url_no"}) {
    script.offerProperty(name, [&] { return core.chapter.walkNO; });
  }
  script.offerProperty("host.timeValue", [&] { return core.chapter.timeValue; });
  script.offerProperty("host.starCount", [&] { return core.chapter.starCount; });
  script.offerProperty("host.levelSkipFin", [&] { return core.chapter.levelSkipFin; });
  script.offerFields(
      "host",
      [&](Text name) {
        const StoredField* field = core.record.field(name);
        return field ? field->toValue() : Value();
      },
      [&](Text name, const Value& value) {
        // The check compares addresses, so it bars the field itself whatever name led to it. An
        // unknown name throws too, where reading one just gives an empty value.
        StoredField* field = core.record.field(name);
        // The current chapter decides where this chapter's record is filed.
        if (!field || field == &core.record.ssst)
          throw ScriptError("host." + name + " cannot be set");
        core.record.takeFromPackage(*field, value);
      });
}

}  // namespace

void offerNames(Sandbox& script, AppShell& app) {
  offerHelps(script, app.core, app.economy);
  offerRewards(script, app.core, app.economy);
  offerShell(script, app);
  offerProgress(script, app.core, app.progress);
  offerLinks(script, app);
  offerEmptyHooks(script);
  offerFields(script, app.core);
}

}  // namespace fm
