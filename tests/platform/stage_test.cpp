/*
 * Drives a runtime's stage with small scenes written as JSON and checks its frame logic, playback,
 * hit testing, input, tweens, texts and the limits kept per package. The fixture builds each scene
 * from a package in memory and puts it under the stage's root. Tests move time by advancing the
 * scheduler themselves, so they need no real waiting. Handlers and the runtime's journal append to
 * one log, so comparing it checks the order of calls and also exposes any unexpected error entry.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "platform/stage/scroll_bar.h"
#include "tests/support/memory_package.h"

namespace fm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class StageTest : public testing::Test {
 protected:
  // Journal entries land in the same log as the handlers' notes, so a stray error breaks an exact
  // ElementsAre match.
  StageTest() {
    runtime.journal.noted.connect(owner, [this](const auto& entry) { log.push_back(entry.name); });
  }

  // Puts a new instance of the symbol `json` on the stage.
  Element& show(const std::string& json) {
    const auto package =
        memoryPackage({{"symbols/scene.json", json},
                       {"texts/english.json", R"({"tag": "en", "texts": {"cost": "Pay {0}"}})"},
                       {"texts/german.json", R"({"tag": "de", "texts": {"cost": "{0} zahlen"}})"}});
    return stage.root().add(stage.create(package, "scene"));
  }
  // The returned function holds its own copy of `what`, so it may outlive the argument, but it
  // must not outlive the fixture.
  std::function<void()> note(const std::string& what) {
    return [this, what] { log.push_back(what); };
  }
  void wait(double milliseconds) {
    runtime.scheduler.advanceTo(runtime.scheduler.now() + milliseconds);
  }
  void tap(Point point) {
    stage.pointer().press(point);
    stage.pointer().release(point);
  }

  // `stage` refers into `runtime`, so `runtime` must be declared first. `owner` is declared later
  // and is therefore destroyed before the runtime.
  Runtime runtime;
  Stage& stage = runtime.stage;
  Owner owner;
  std::vector<std::string> log;
};

// The three labels stand on frames 1, 2 and 3. "hud" has no "on" and spans them all, while the two
// doors are separate elements that share a name, one on frame 2 and one on frame 3.
constexpr char kViews[] = R"({"labels": ["idle", "room", "zoom"], "children": [
    {"name": "hud", "frames": 5},
    {"name": "door", "on": "room", "labels": {"a1": 1, "a2": 4}},
    {"name": "lamp", "on": "room"},
    {"name": "door", "on": "zoom", "labels": {"a1": 1, "a2": 4}}]})";

TEST_F(StageTest, NewChildrenRunTheFunctionsThatTheirFrameHasJustBound) {
  Element& scene = show(kViews);
  // The children's functions are bound while the frame's own function is still running, and "room"
  // is logged last in it. It still comes first in the log, because the children's turn comes after
  // this function returns.
  scene.bindLabel("room", owner, [&] {
    scene["door"].gotoAndStop("a2");
    scene["door"].bindLabel("a2", owner, note("door"));
    scene["lamp"].bindFrame(1, owner, note("lamp"));
    log.emplace_back("room");
  });
  scene.gotoAndStop("room");
  // Neither a jump to the label already reached nor one to an unknown label adds to the log, so
  // "room" appears once.
  scene.gotoAndStop("room");
  scene.gotoAndStop("no such label");
  stage.settle();
  EXPECT_THAT(log, ElementsAre("room", "door", "lamp"));
}

TEST_F(StageTest, AJumpCancelsWhatTheAbandonedFrameHadStillToRun) {
  Element& scene = show(kViews);
  scene.bindLabel("room", owner, [&] {
    // The door comes before the lamp among the children, so its jump to "zoom" happens while the
    // lamp's function is still waiting. That function belongs to the frame being left and must not
    // run.
    scene["door"].bindLabel("a1", owner, [&] { scene.gotoAndStop("zoom"); });
    scene["lamp"].bindFrame(1, owner, note("lamp"));
  });
  scene.bindLabel("zoom", owner, note("zoom"));
  scene.gotoAndStop("room");
  stage.settle();
  EXPECT_THAT(log, ElementsAre("zoom"));
}

TEST_F(StageTest, SpanningChildrenKeepTheirStateAndNamesakesDoNot) {
  Element& scene = show(kViews);
  scene.gotoAndStop("room");
  scene["hud"].gotoAndStop(3);
  scene["door"].gotoAndStop(3);
  // Frame 3 lies between "a1" at 1 and "a2" at 4, so the label in force is the last one passed.
  EXPECT_EQ(scene["door"].label(), "a1");
  // A frame past the end is held to the last: 99 becomes 3, which is "zoom".
  scene.gotoAndStop(99);
  EXPECT_EQ(scene.label(), "zoom");
  EXPECT_EQ(scene["hud"].frame(), 3);
  // This is the door of "zoom", newly made at frame 1. The door that was moved to frame 3 left
  // with "room".
  EXPECT_EQ(scene["door"].frame(), 1);
  // The lamp stands only on "room". Looking it up here still yields something that can be assigned
  // to, and the miss goes to the journal.
  scene["lamp"].visible = false;
  EXPECT_THAT(log, ElementsAre("missing child lamp in scene"));
}

TEST_F(StageTest, ASymbolMadeByCodeArrivesAfterItsHandler) {
  runtime.scheduler.after(owner, 1, [&] {
    // Binding to frame 1 after creation is not too late, as the new symbol's first frame runs only
    // once the scheduled handler has finished.
    show(kViews).bindFrame(1, owner, note("first frame"));
    log.emplace_back("handler");
  });
  wait(1);
  EXPECT_THAT(log, ElementsAre("handler", "first frame"));
}

TEST_F(StageTest, ClipsPlayKeyframesAtTheDisplayRate) {
  Element& scene = show(R"({"frames": 25, "stops": [25], "play": true, "children": [
      {"name": "ball", "keys": [{"frame": 1, "x": 0}, {"frame": 25, "x": 240}]}]})");
  // At 24 frames a second, 500 ms are 12 steps, from frame 1 to 13, and the extra millisecond
  // keeps clear of the boundary. The ball is then at 240 * 12 / 24 = 120.
  wait(501);
  EXPECT_DOUBLE_EQ(scene["ball"].x, 120);
  stage.setFrameRate(0);
  // A rate of 0 holds the clip at frame 13 however long the wait.
  wait(5000);
  EXPECT_EQ(scene.frame(), 13);
  stage.setFrameRate(24);
  // Five seconds would be 120 steps, so the clip reaches its stop on frame 25 and stays there
  // instead of looping.
  wait(5000);
  EXPECT_EQ(scene.frame(), 25);
}

TEST_F(StageTest, FramesRestWhileNothingMovesAndWakeForWhatAHandlerStarts) {
  Element& scene = show(R"({"frames": 200, "play": false})");
  wait(100);
  // With nothing playing, no next frame is scheduled at all.
  EXPECT_FALSE(runtime.scheduler.nextDue());

  // The minute spent at rest must not be caught up on waking. Only the two seconds after play()
  // count, 48 steps from frame 1, give or take one for where the first frame falls.
  runtime.scheduler.after(owner, 60'000, [&scene] { scene.play(); });
  wait(60'000 + 2000);
  EXPECT_NEAR(scene.frame(), 1 + 48, 1);
  scene.stop();
  wait(100);
  EXPECT_FALSE(runtime.scheduler.nextDue());

  int frames = 0;
  // A listener to enterFrame keeps frames coming even though the scene itself is stopped.
  stage.enterFrame.connect(owner, [&frames] { ++frames; });
  stage.settle();
  wait(1000);
  EXPECT_NEAR(frames, 24, 1);
}

// Many still clips beside a box of two, of which one plays.
std::string busyBox() {
  std::string children;
  for (int i = 0; i < 50; ++i) children += R"({"name": "still", "frames": 3},)";
  return R"({"children": [)" + children + R"({"name": "box", "children": [
      {"name": "spin", "frames": 3, "play": true}, {"name": "idle", "frames": 3}]}]})";
}

TEST_F(StageTest, AFrameVisitsOnlyWhatPlaysAsTheTreeChanges) {
  Element& scene = show(busyBox());
  // This pointer keeps the box alive while it is off the stage, so it can be inspected and added
  // again.
  const ElementPtr box = scene["box"].ptr();
  // Settles pending work, lets one frame's time pass and returns how many elements that frame
  // visited.
  const auto afterAFrame = [&] {
    stage.settle();
    wait(1000.0 / Stage::kFrameRate);
    return stage.visitedByLastFrame();
  };
  // Root, scene, box and the clip that plays.
  EXPECT_EQ(afterAFrame(), 4);
  (*box)["idle"].play();
  EXPECT_EQ(afterAFrame(), 5);
  (*box)["spin"].stop();
  (*box)["idle"].gotoAndStop(1);
  afterAFrame();
  // Once the last playing clip has stopped, the next frame is no longer scheduled.
  EXPECT_FALSE(runtime.scheduler.nextDue());

  (*box)["spin"].play();
  box->remove();
  afterAFrame();
  EXPECT_FALSE(runtime.scheduler.nextDue());
  // Off the stage the clip counts as playing but gets no frames. It must move again once the box
  // is back.
  const int frame = (*box)["spin"].frame();
  scene.add(box);
  EXPECT_EQ(afterAFrame(), 4);
  EXPECT_NE((*box)["spin"].frame(), frame);
  // Hidden, it plays on, but the picture does not change by itself.
  box->visible = false;
  EXPECT_EQ(afterAFrame(), 4);
  EXPECT_EQ(stage.nextChange(), std::nullopt);
  (*box)["spin"].stop();

  // A tween needs frames but no visits to clips, hence 0. Its 0.25 seconds are over after the next
  // wait, and the stage rests again.
  stage.tweens().start(owner, scene, 0.25, {.x = 10});
  EXPECT_EQ(afterAFrame(), 0);
  wait(250);
  EXPECT_FALSE(runtime.scheduler.nextDue());
  Owner listener;
  stage.enterFrame.connect(listener, [] {});
  afterAFrame();
  // Dropping the owner disconnects the listener, which was the only reason left for frames to run.
  listener.drop();
  afterAFrame();
  EXPECT_FALSE(runtime.scheduler.nextDue());
}

TEST_F(StageTest, ClipsPlayInTheOrderOfTheTreeWhateverOrderTheyStartedIn) {
  Element& scene = show(R"({"children": [{"name": "a", "frames": 2}, {"name": "b", "frames": 2},
      {"name": "c", "frames": 2, "children": [{"name": "d", "frames": 2}]}]})");
  for (const char* name : {"a", "b", "c", "c.d"}) scene[name].bindFrame(2, owner, note(name));
  // Started in a different order from the tree's, the clips must still run their frame functions
  // in tree order, with a parent before its child.
  for (const char* name : {"c.d", "b", "c", "a"}) scene[name].play();
  stage.settle();
  wait(1000.0 / Stage::kFrameRate);
  EXPECT_THAT(log, ElementsAre("a", "b", "c", "c.d"));
  log.clear();
  // The order goes from a, b, c to b, c, a and then to c, a, b.
  scene["a"].bringToFront();
  scene["b"].bringToFront();
  std::vector<std::string> order;
  for (const ElementPtr& child : scene.children()) order.push_back(child->name);
  EXPECT_THAT(order, ElementsAre("c", "a", "b"));
  // Each clip has two frames, so two steps take it from 2 through 1 back to 2, and every function
  // runs once more.
  wait(2000.0 / Stage::kFrameRate);
  EXPECT_THAT(log, ElementsAre("c", "c.d", "a", "b"));
}

// "glow" covers the whole panel but takes no input, so points pass through it. The button's art
// sits below a nameless child, and a hit there counts for the button.
constexpr char kPanel[] = R"({"children": [
    {"name": "under", "hit": [0, 0, 200, 200]},
    {"name": "panel", "children": [
      {"name": "button", "x": 50, "y": 50, "children": [
        {"children": [{"name": "art", "box": "#ff0000", "w": 40, "h": 40}]}]},
      {"name": "list", "window": [100, 0, 50, 50], "children": [{"name": "row", "hit": [100, 0, 50, 200]}]},
      {"name": "glow", "input": "none", "hit": [0, 0, 200, 200]}]}]})";

TEST_F(StageTest, TheTargetIsTheInnermostNamedClipThatTakesInput) {
  Element& panel = show(kPanel)["panel"];
  const auto target = [&](double x, double y) { return stage.pointer().targetAt({x, y}).name; };
  EXPECT_EQ(target(50, 50), "button");
  EXPECT_EQ(target(120, 20), "row");
  // The row reaches down to y 200, but the list's window ends at 50, so a point at 80 falls
  // through to "under".
  EXPECT_EQ(target(120, 80), "under");
  // The panel now answers for its children. Turning off its own input afterwards takes the whole
  // branch out of hit testing.
  panel.childrenTakeInput = false;
  EXPECT_EQ(target(50, 50), "panel");
  panel.setInput(false);
  EXPECT_EQ(target(50, 50), "under");
}

TEST_F(StageTest, HandlersRunOnceInOrderAndBubbleEvenWhenOneRemovesEverything) {
  Element& scene = show(kPanel);
  Element& button = scene["panel.button"];
  // Registering the same handlers a second time must not make them run twice.
  for (int twice = 0; twice < 2; ++twice) {
    button.on(Input::Press, owner, "remove", [&](const InputEvent&) {
      log.emplace_back("first");
      // The first handler empties the stage in the middle of the press. The second handler and the
      // scene's handler still run, but no click follows.
      stage.root().removeChildren();
    });
    button.onPress(owner, note("second"));
  }
  button.onClick(owner, note("click"));
  scene.on(Input::Press, owner, "", [&](const InputEvent& event) {
    log.push_back(event.target.name + " in " + event.currentTarget.name);
  });
  tap({50, 50});
  EXPECT_THAT(log, ElementsAre("first", "second", "button in scene"));
}

TEST_F(StageTest, AClickNeedsPressAndReleaseOnOneTarget) {
  show(kPanel)["panel.button"].onClick(owner, note("click"));
  // The press lands on "under" and the release on the button, so neither gets a click.
  stage.pointer().press({150, 150});
  stage.pointer().release({50, 50});
  EXPECT_THAT(log, IsEmpty());
  tap({50, 50});
  EXPECT_THAT(log, ElementsAre("click"));
}

TEST_F(StageTest, AnOwnerDropsItsTimersTweensAndHandlers) {
  Element& button = show(kPanel)["panel.button"];
  Owner run;
  runtime.scheduler.every(run, 100, note("tick"));
  stage.tweens().start(run, button, 0.5, {.alpha = 0}, note("faded"));
  button.onPress(run, note("press"));
  // One tick falls at 100 ms. The next tick, the end of the fade at 500 ms and the press all come
  // after the drop.
  wait(150);
  run.drop();
  wait(1000);
  tap({50, 50});
  EXPECT_THAT(log, ElementsAre("tick"));
}

TEST_F(StageTest, TweensEaseOutAndEndOnTime) {
  Element& button = show(kPanel)["panel.button"];
  // A tween of no length sets its end value and calls back without waiting, so the next one starts
  // from x 0.
  stage.tweens().start(owner, button, 0, {.x = 0}, note("at once"));
  stage.tweens().start(owner, button, 0.5, {.x = 100}, note("done"));
  wait(251);
  // The sixth frame falls at 250 ms, half of the duration. Easing out gives 1 - 0.5 * 0.5 = 0.75
  // of the way, and the extra millisecond adds nothing because values move on frames.
  EXPECT_NEAR(button.x, 75, 1e-6);
  EXPECT_THAT(log, ElementsAre("at once"));
  wait(250);
  EXPECT_EQ(button.x, 100);
  EXPECT_THAT(log, ElementsAre("at once", "done"));
}

TEST_F(StageTest, TextsKeepTheirLanguageUntilSentToAnother) {
  Element& scene = show(R"({"children": [{"name": "txt", "text": "cost", "w": 9, "h": 9}]})");
  scene["txt"].setArgument("2");
  stage.setLanguage("german");
  // Changing the stage's language leaves existing texts alone. localize() translates them again
  // and keeps their argument.
  EXPECT_EQ(scene["txt"].text(), "Pay 2");
  scene.localize();
  EXPECT_EQ(scene["txt"].text(), "2 zahlen");
}

TEST_F(StageTest, AnInputTextCountsCharactersNotBytes) {
  Element& input = show(R"({"children": [
      {"name": "input", "value": "", "editable": true, "maxLength": 3, "w": 90, "h": 90}]})")
      ["input"];
  tap({10, 10});
  ASSERT_TRUE(stage.wantsKeyboard());
  // The line break is dropped and "x" would be the fourth character. The three that are kept take
  // seven bytes in UTF-8, so a limit in bytes would cut them short.
  stage.typeText("é雪\nñx");
  EXPECT_EQ(input.text(), "é雪ñ");
  stage.eraseCharacter();
  EXPECT_EQ(input.text(), "é雪");
  input.visible = false;
  EXPECT_FALSE(stage.wantsKeyboard());
}

TEST_F(StageTest, AScrollBarReportsArrowsAndDrags) {
  Element& art = show(R"({"children": [
      {"name": "mcUpLeft", "hit": [0, 0, 50, 50]}, {"name": "mcDownRight", "hit": [0, 200, 50, 50]},
      {"name": "mcTrack", "hit": [0, 50, 50, 120], "children": [{"name": "mcDrag", "hit": [0, 0, 50, 20]}]}]})");
  std::vector<double> positions;
  const ScrollBar bar(art, 0.25, [&](double position) { positions.push_back(position); });
  // The bar already stands at 0, so the up arrow reports 0 and not -0.25.
  tap({10, 10});
  tap({10, 210});
  stage.pointer().press({10, 80});
  // The pointer has left the bar sideways, yet the drag goes on.
  stage.pointer().move({300, 110});
  stage.pointer().release({300, 110});
  EXPECT_THAT(positions, ElementsAre(0, 0.25, 0.5));
  // The track is 120 high and the handle 20, which leaves 100 of travel starting at y 50. Position
  // 0.5 is therefore at 100.
  EXPECT_EQ(art["mcTrack.mcDrag"].y, 100);
}

TEST_F(StageTest, ABadSymbolIsReportedWithItsNodeAndReason) {
  show(R"({"children": [{"name": "door", "on": "cellar"}]})");
  EXPECT_THAT(log, ElementsAre("bad symbol scene: door: no label \"cellar\""));
}

TEST_F(StageTest, ASymbolNestedTooDeeplyIsReportedAndAShallowValueBecomesText) {
  // At this depth a parser that called itself for each bracket could exhaust the stack.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  show(R"({"children": [{"name": "txt", "value": )" + deep + R"(, "w": 9, "h": 9}]})");
  EXPECT_THAT(log, ElementsAre("bad symbol scene: not JSON, or nested too deeply"));
  Element& scene = show(R"({"children": [{"name": "txt", "value": [1, [2]], "w": 9, "h": 9}]})");
  EXPECT_EQ(scene["txt"].text(), "[1,[2]]");
}

TEST_F(StageTest, ASymbolReadAheadIsReportedOnlyWhenItIsCreated) {
  runtime.library.load(memoryPackage(
      {{"symbols/good.json", kViews}, {"symbols/bad.json", R"({"children": [{"on": "x"}]})"}}));
  for (const char* symbol : {"good", "bad", "absent"}) stage.prepare(symbol);
  // Preparing a broken or absent symbol stays silent. The error appears when create() asks for it.
  EXPECT_THAT(log, IsEmpty());
  EXPECT_EQ(stage.create("good")->frameCount(), 3);
  stage.create("bad");
  stage.create("absent");
  EXPECT_THAT(log, ElementsAre("bad symbol bad: no label \"x\"", "missing symbol absent"));
}

// Boxes of a unit on the second frame of a clip that plays, and on the first of one made beside it.
std::string crowded(std::size_t boxes) {
  std::string children;
  for (std::size_t box = 0; box < boxes; ++box)
    children += R"({"box": "#ffffff", "w": 1, "h": 1},)";
  // Removes the trailing comma, which JSON does not allow. `boxes` must be at least 1, or there is
  // nothing to remove.
  children.pop_back();
  return R"({"frames": 2, "play": true, "children": [{"name": "crowd", "on": 2, "children": [)" +
         children + "]}]}";
}

// However they are made, by code or by a clip entering a frame, a package's live elements stay
// within its bound, and what the clip drops as it loops makes room again.
TEST_F(StageTest, APackageHoldsOnlySoManyLiveElementsHoweverTheyAreMade) {
  const auto package = memoryPackage({{"symbols/scene.json", crowded(Stage::kMostElements / 2)}});
  const ContentLoad& load = package->load();
  stage.root().add(stage.create(package, "scene"));
  stage.root().add(stage.createFor(package, "scene"));
  stage.settle();
  // On the first frame only the two scene clips exist, as the crowds belong to frame 2.
  EXPECT_EQ(load.elements, 2U);
  for (int frame = 0; frame < 3; ++frame) {
    wait(1000.0 / Stage::kFrameRate);
    EXPECT_LE(load.elements, Stage::kMostElements);
    // On the second frame both crowds would stand.
    EXPECT_EQ(load.elements == Stage::kMostElements, frame % 2 == 0) << frame;
  }
  EXPECT_TRUE(load.overran);
  // The bound is reached twice, but the journal hears of it once.
  EXPECT_THAT(log, ElementsAre("test has " + std::to_string(Stage::kMostElements) +
                               " elements: no more are made"));
  EXPECT_EQ(stage.createFor(package, "scene")->owner(), nullptr) << "made past the bound";
  stage.root().removeChildren();
  stage.settle();
  EXPECT_EQ(load.elements, 0U);
}

// A library's symbol that a package's script makes joins that package's tree, so it counts
// among that package's elements and not among the library's, which the app's own screens need.
TEST_F(StageTest, ALibrarysSymbolMadeForAPackageCountsAsThatPackages) {
  const auto library = memoryPackage(
      {{"symbols/panel.json", R"({"children": [{"box": "#ffffff", "w": 1, "h": 1}]})"}});
  runtime.library.load(library);
  const auto package = memoryPackage({});
  const ElementPtr panel = stage.createFor(package, "panel");
  // The panel still names the library as its package, although the panel and its box are counted
  // for the other one.
  EXPECT_EQ(panel->package(), library);
  EXPECT_EQ(package->load().elements, 2U);
  EXPECT_EQ(library->load().elements, 0U);
}

// Each package's elements cover at most so many screenfuls of a frame; the rest is left out,
// and another package's are not.
TEST_F(StageTest, AFrameDrawsOnlySoMuchOfEachPackage) {
  std::string screens;
  // Each box counts as one screenful, and twenty are more than a package may draw.
  for (int screen = 0; screen < 20; ++screen) {
    screens += R"({"box": "#ffffff", "w": 1600, "h": 900, "rotation": 1},)";
  }
  screens.pop_back();
  const std::string json = R"({"children": [)" + screens + "]}";
  const auto one = memoryPackage({{"symbols/scene.json", json}});
  const auto other = memoryPackage({{"symbols/scene.json", json}});
  stage.root().add(stage.create(one, "scene"));
  stage.root().add(stage.create(other, "scene"));
  // Drawing a second time must give the same amount and no further errors.
  for (int frame = 0; frame < 2; ++frame) {
    EXPECT_EQ(stage.drawList().size(), 2 * static_cast<std::size_t>(Stage::kMostScreenfuls));
  }
  EXPECT_DOUBLE_EQ(stage.mostDrawnByAPackage(), Stage::kMostScreenfuls);
  EXPECT_TRUE(one->load().overran);
  EXPECT_EQ(log.size(), 2U) << "one error for each package";
}

}  // namespace
}  // namespace fm
