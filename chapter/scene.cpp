/*
 * Binds the chapter's clip, record and script, and is the way by which the mechanisms schedule
 * work and switch input. Tasks and tweens belong to run, so dropping it cancels them together.
 * beginStep and enabletrue work as a pair: the first switches input off and notes a step, the
 * second switches it on and, only after such a step, lets the next hint come.
 */
#include "chapter/scene.h"

#include <cmath>

namespace fm {

Scene::Scene(Core& core, ChapterHostInterface& host, LoadedChapter& game, const PackagePtr& package)
    : core(core),
      host(host),
      game(game),
      package(package),
      gameMc(core.stage.create(package, "gameMc")),
      record(host),
      sounds(core, game, package),
      script(std::in_place, core.stage, package) {
  gameMc->stop();
  // A script that broke off may have been the one to hand control back to the player.
  script->onFailure([this] {
    enabletrue();
    closecheck = true;
  });
}

Element& Scene::fill(std::string_view holder, const std::string& symbol) const {
  Element& place = (*this)[holder];
  place.removeChildren();
  return place.add(core.getClass(symbol));
}

void Scene::after(double milliseconds, std::function<void()> task) const {
  core.scheduler.after(run, milliseconds, std::move(task));
}

void Scene::tween(Element& element, double seconds, const TweenTo& to,
                  std::function<void()> done) const {
  core.stage.tweens().start(run, element, seconds, to, std::move(done));
}

void Scene::enabletrue() {
  gameMc->setInput(true);
  if (std::exchange(stepRunning_, false)) hintnewvar = true;
}

void Scene::beginStep() {
  enablefalse();
  hintnewvar = false;
  stepRunning_ = true;
}

bool Scene::tell(const std::string& function, const ScriptArguments& arguments) {
  return script && script->call(function, arguments);
}

void Scene::endRun() {
  run.drop();
  listening.drop();
  if (script) {
    // A question that the run asked and the player left unanswered goes with it.
    core.links.withdraw(script->pending());
    script->pending().drop();
  }
  enabletrue();
  // Must follow enabletrue, which sets it to true when a step was cut short.
  hintnewvar = false;
  closecheck = true;
}

std::string Scene::balanceText() const {
  Stored<double>& balance = core.record.TotalHintCount;
  // NaN compares false with 0, so it needs its own test; both cases are stored as 0.
  if (std::isnan(balance()) || balance() <= 0) balance.set(0);
  return Value(std::floor(balance())).toText();
}

}  // namespace fm
