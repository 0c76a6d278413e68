/*
 * Runs short Lua scripts in a Sandbox on a real Runtime and checks what they can reach, how much
 * work, time and memory they may use, and which values cross between script and app. The fixture's
 * load() builds an in-memory package, puts its "room" symbol on the stage and offers the basic
 * names; run() then executes the main script, so a test that offers names of its own calls load()
 * first and starts the sandbox itself. Time moves when a test calls wait(), which makes frames,
 * delays and tweens repeatable. Results come back through two lists: said, filled by the script's
 * say(), and errors, filled from the runtime's journal.
 */
#include "platform/script/sandbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "tests/support/memory_package.h"

namespace fm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Tests depend on these numbers: label a2 is frame 3 of mc3, two frames after a1, and the hit
// rectangle of oc covers the point that press() uses.
constexpr char kRoom[] =
    R"({"children": [{"name": "mc3", "labels": {"a1": 1, "a2": 3}, "children": [
    {"name": "oc", "hit": [0, 0, 50, 50]}, {"name": "lid", "on": 1}]}]})";

// Milliseconds in one frame at 24 frames a second, about 41.7. Script delays also count
// milliseconds, while tweens take seconds.
constexpr double kFrame = 1000.0 / 24;

// How often a call may complete in a frame of its own, before the budget of that frame is spent.
struct Charged {
  // Lua statements, pasted unchanged into the body of an endless loop.
  std::string call;
  int least = 0;
  // The default sets no real upper limit: a frame has a million instructions and each turn of the
  // loop costs more than one.
  int most = 1'000'000;
};

class SandboxTest : public testing::Test {
 protected:
  SandboxTest() {
    runtime.journal.noted.connect(owner, [this](const auto& e) { errors.push_back(e.name); });
  }

  // Prepares the main script without running it, so a test can still offer names, or replace
  // "say", before the script looks them up. Entries in files for the main script and the room
  // symbol are overwritten.
  void load(const std::string& main, PackageFiles files = {}) {
    files["scripts/main.lua"] = main;
    files["symbols/room.json"] = kRoom;
    const PackagePtr package = memoryPackage(std::move(files));
    // Table-driven tests load many times on one stage, so the previous room has to go, or a press
    // could meet elements of an earlier row.
    runtime.stage.root().removeChildren();
    room = &runtime.stage.root().add(runtime.stage.create(package, "room"));
    sandbox = std::make_unique<Sandbox>(runtime.stage, package);
    sandbox->offer("say", [this](const std::string& text) { said.push_back(text); });
    // With a getter and no setter the property is read-only to scripts, so `room = 1` fails. The
    // lambda reads the member when called and not when offered.
    sandbox->offerProperty("room", [this] { return room; });
  }
  // Returns true if the main script ran to its end, false if an error or a spent budget stopped
  // it.
  bool run(const std::string& main, PackageFiles files = {}) {
    load(main, std::move(files));
    return sandbox->run();
  }
  void wait(double time) { runtime.scheduler.advanceTo(runtime.scheduler.now() + time); }
  // How often `call` completes in one frame of its own, after `prelude` has run in another.
  int callsInAFrame(const std::string& prelude, const std::string& call, PackageFiles files = {}) {
    // The prelude and again() form one chunk, so the prelude's locals stay visible to the loop as
    // upvalues. n is global so that it can be read afterwards, and it rises after the call, so a
    // call cut short by the budget is not counted.
    run(prelude + "\nfunction again() n = 0 while true do " + call + " n = n + 1 end end",
        std::move(files));
    // Half a frame more, so that a rounding of the clock cannot leave it in the same frame.
    wait(1.5 * kFrame);
    // The result is ignored because the endless loop can end only by being stopped.
    sandbox->call("again");
    wait(1.5 * kFrame);
    return sandbox->global("n").integer();
  }
  void expectCharged(const std::string& prelude, const Charged& charged, PackageFiles files = {}) {
    errors.clear();
    const int calls = callsInAFrame(prelude, charged.call, std::move(files));
    EXPECT_THAT(calls, testing::AllOf(testing::Ge(charged.least), testing::Le(charged.most)))
        << charged.call;
    // Exactly one entry is wanted: the loop must end by its budget, and neither the prelude nor
    // the measured call may report an error of its own.
    EXPECT_THAT(errors, ElementsAre(HasSubstr("ran too long"))) << charged.call;
  }
  void press() { runtime.stage.pointer().press({10, 10}); }

  Runtime runtime;
  Owner owner;
  // Not owned: it points at the element on the stage, is null until load(), and changes with each
  // load().
  Element* room = nullptr;
  // Declared after runtime, so it is destroyed first, while the stage it was built on still
  // exists.
  std::unique_ptr<Sandbox> sandbox;
  std::vector<std::string> said;
  std::vector<std::string> errors;
};

TEST_F(SandboxTest, NothingReachesOutsideThePackage) {
  // The asserts run inside Lua, so any that fails makes run() return false. Comparing two
  // require() results tests identity, so a module must run once and be shared. The file secret.lua
  // is in the package but outside scripts/, which shows that a name cannot climb out of that
  // folder.
  EXPECT_TRUE(run(R"(
      for _, name in ipairs{"io", "os", "package", "debug", "load", "loadfile", "dofile", "print",
                            "collectgarbage", "getmetatable", "rawset", "coroutine", "xpcall"} do
        assert(_G[name] == nil, name)
      end
      assert(string.dump == nil and (""). dump == nil and room.mc3.parent == nil)
      for _, name in ipairs{"find", "gmatch", "gsub", "match", "pack", "packsize", "unpack"} do
        assert(string[name] == nil, name)
      end
      assert(table.move == nil and table.pack == nil and _VERSION == nil)
      assert(not pcall(setmetatable, _G, {}))
      assert(require("lib/answer").value == 42 and require("lib/answer") == require("lib/answer"))
      for _, name in ipairs{"os", "../secret", "/etc/passwd", "compiled"} do
        say(select(2, pcall(require, name)))
      end)",
                  {{"scripts/lib/answer.lua", "return {value = 42}"},
                   {"secret.lua", "return 1"},
                   {"scripts/compiled.lua", "\x1bLuaT"}}));
  // One message for each name in the loop, in order. The last file is found, but it begins with
  // the header bytes of precompiled Lua and is refused for that.
  EXPECT_THAT(said, ElementsAre(HasSubstr("missing"), HasSubstr("missing"), HasSubstr("missing"),
                                HasSubstr("binary chunk")));
}

// Each row fails when its main script runs, or, if `later`, in a delay, tween or handler of it.
TEST_F(SandboxTest, NoScriptRunsForeverOrReachesOutsideOrHarmsTheApp) {
  struct Row {
    std::string attack;
    // True when the main script itself must succeed and the error must come afterwards.
    bool later = false;
  };
  // Some rows are small to write but huge to process. Fifteen levels of eight references to one
  // table stand for 8^15, about 35 million million, leaves if each were copied. In the row with
  // two frame functions, 3 - c.frame turns 1 into 2 and 2 into 1, so they keep sending the clip to
  // each other. The __gc, __close and __tostring rows loop in code that Lua calls by itself,
  // outside the normal flow of the script.
  for (const auto& [attack, later] : std::initializer_list<Row>{
           {"while true do end"},
           {"while true do pcall(function() while true do end end) end"},
           {"local function f() pcall(f) f() end f()"},
           {"local function f() return 1 + f() end f()"},
           {"local t = setmetatable({}, {__index = function(t, k) return t[k] end}) local _ = t.x"},
           {"local m = {} m.__concat = function(a, b) return a .. b end "
            "local _ = setmetatable({}, m) .. 'x'"},
           {"local x <close> = setmetatable({}, {__close = function() repeat until false end})"
            "repeat until false"},
           {"setmetatable({}, {__gc = function() while true do end end})"},
           {"error(setmetatable({}, {__tostring = function() while true do end end}))"},
           {"string.dump(alive)"},
           {"(''):dump()"},
           {"getmetatable('').__index = {}"},
           {"rawget(_G, 'io')"},
           {"load('return 1')"},
           {"loadstring('return 1')"},
           {"loadfile('scripts/main.lua')"},
           {"dofile('scripts/main.lua')"},
           {"require('compiled')"},
           {"string.rep('', 1 << 60)"},
           {"string.rep('x', 1 << 30)"},
           {"('a'):rep(40):find(('a*'):rep(40) .. 'b')"},
           {"table.insert(setmetatable({}, {__len = function() return 1 << 60 end}), 1, 0)"},
           {"table.concat({}, '', 1 << 60, (1 << 60) + 200)"},
           {"table.concat({}, '', math.maxinteger - 1, math.maxinteger)"},
           {"local t = {} for i = 1, 99 do t[i] = i end "
            "table.sort(t, function() while true do end end)"},
           {"local t = {} for i = 1, 99 do t[i] = i end "
            "table.sort(t, function() return true end)"},
           {"local s = 'x' while true do pcall(function() s = s .. s end) end"},
           {"local t while true do pcall(function() t = {t, ('x'):rep(99):rep(99)} end) end"},
           {"local t = {} t[1] = t say(t)"},
           {"local t = {} for i = 1, 15 do t = {t, t, t, t, t, t, t, t} end say(t)"},
           {"while true do room:add(getClass('room')) end"},
           {"local c = room.mc3 local function f() c:gotoAndStop(3 - c.frame) end "
            "c:bind(1, f) c:bind(2, f) f() error('returned')"},
           {"delay(10, function() error('in a delay') end)", true},
           {"room:tween(0.01, {x = 1}, function() error('in a tween') end)", true},
           {"room:on('press', function() error('in a handler') end)", true},
           {"room.mc3:bind(3, function() error('in a frame function') end) room.mc3:play()", true},
       }) {
    errors.clear();
    // alive() is defined ahead of the row's code, so it exists even when the rest of the main
    // script fails.
    EXPECT_EQ(
        run("function alive() return 7 end " + attack, {{"scripts/compiled.lua", "\x1bLuaT"}}),
        later)
        << attack;
    press();
    // Three frames are 125 ms: enough for the 10 ms delay, the 0.01 s tween, and mc3 playing from
    // frame 1 to frame 3.
    wait(3 * kFrame);
    EXPECT_FALSE(errors.empty()) << attack;
    // The same sandbox must still answer after the failure. A failed call becomes 0 here and so
    // cannot pass for 7.
    EXPECT_EQ(sandbox->call("alive").value_or(0).integer(), 7) << attack;
  }
  // A delay of zero that renews itself must not trap the scheduler at one moment; the check is
  // that the wait returns at all.
  EXPECT_TRUE(run("local function again() delay(0, again) end again()"));
  wait(100);
}

TEST_F(SandboxTest, MemoryIsLimitedAcrossCalls) {
  // Each grow() keeps ten strings of 9,999 bytes, about 100 KB, in a global table where the
  // collector cannot free them.
  run("kept = {} function grow() for i = 1, 10 do kept[#kept + 1] = ('x'):rep(9999) end end");
  int calls = 0;
  // A frame between calls renews the instruction budget, so it is memory that ends the loop. The
  // bound of 1000 ends the test if no limit applies.
  for (; calls < 1000 && sandbox->call("grow"); ++calls) wait(kFrame);
  // Between 50 and 100 calls of 100 KB put the limit at roughly 5 to 10 MB.
  EXPECT_THAT(calls, testing::AllOf(testing::Gt(50), testing::Lt(100)));
}

// All that one package runs in a frame shares one budget; past it, its delays wait for the next.
TEST_F(SandboxTest, APackageHasOneBudgetForAllItsWorkOfAFrame) {
  load(R"(
      ticks = 0
      for i = 1, 10 do delay(10, function() while true do tick() end end) end
      for i = 1, 3 do delay(10, function() say(i) end) end)");
  int ticks = 0;
  // Must come between load() and run(), since the delayed functions call tick by name.
  sandbox->offer("tick", [&] { ++ticks; });
  ASSERT_TRUE(sandbox->run());
  wait(10);
  // A call into the app is charged 20 instructions of the million.
  EXPECT_THAT(ticks, testing::AllOf(testing::Gt(40'000), testing::Le(50'000)));
  // These three delays were due at the same moment as the busy ones but queued behind them, so
  // they get no turn in this frame.
  EXPECT_THAT(said, IsEmpty());
  EXPECT_THAT(errors, ElementsAre(HasSubstr("ran too long"), HasSubstr("waits for the next")));
  // Each busy delay runs out the budget of a frame of its own, and none is lost.
  wait(15 * kFrame);
  // Ten busy delays need ten frames, at no more than 1,000,000 / 20 = 50,000 ticks each; fifteen
  // frames leave some to spare.
  EXPECT_LE(ticks, 10 * 50'000);
  EXPECT_THAT(said, ElementsAre("1", "2", "3"));
}

// The app charges the package whose script runs for what an offered name does, and only it.
TEST_F(SandboxTest, WorkDoneForAScriptIsChargedToIt) {
  load("n = 0 while true do n = n + 1 write() end");
  int writes = 0;
  sandbox->offer("write", [&] {
    // The charge stands before the count because it does not return once the budget is passed.
    // Nine writes cost 900,000; the tenth, with the loop's own instructions, goes over a million,
    // so writes stays at 9.
    runtime.stage.meter().charge(100'000);
    ++writes;
  });
  ASSERT_TRUE(!sandbox->run());
  EXPECT_EQ(writes, 9);
  EXPECT_THAT(errors, ElementsAre(HasSubstr("ran too long")));
  // Charging must end with the script, even one that was stopped in the middle of an offered call.
  EXPECT_FALSE(runtime.stage.meter().charging());
  // Outside a script the app's own work is free.
  runtime.stage.meter().charge(1e12);
}

// Where the device lends a clock, a frame of a package's calls also ends after a bound of real
// time, whatever its instructions cost.
TEST_F(SandboxTest, AScriptStopsWhenItsRealTimeOfTheFrameIsUp) {
  double clock = 0;
  // Each reading of the clock finds a millisecond gone.
  runtime.stage.meter().realTime = [&clock] { return clock += 1; };
  // At a handful of instructions a turn, fewer than 50,000 turns use a fraction of the million, so
  // a count that low shows that the clock ended the loop.
  run("n = 0 while true do n = n + 1 end");
  EXPECT_THAT(errors, ElementsAre(HasSubstr("ran too long")));
  // The next frame has time of its own.
  wait(kFrame);
  EXPECT_THAT(sandbox->global("n").number(), testing::AllOf(testing::Gt(0), testing::Lt(50'000)));
  EXPECT_THAT(errors, ElementsAre(HasSubstr("ran too long")));
}

// A caught error costs far more than the few instructions that raise it.
TEST_F(SandboxTest, CaughtErrorsAreChargedWhatTheyCost) {
  // The three errors start in different places: raised by the script, by an offered name lacking
  // its argument, and by a library function lacking its argument.
  for (const std::string failing : {"pcall(error, 'x')", "pcall(say)", "pcall(string.rep)"}) {
    errors.clear();
    run("n = 0 while true do n = n + 1 " + failing + " end");
    wait(kFrame);
    // Fewer than 1,000 turns in a million instructions means that each caught error is charged
    // about 1,000 or more.
    EXPECT_LT(sandbox->global("n").number(), 1'000) << failing;
    EXPECT_THAT(errors, ElementsAre(HasSubstr("ran too long"))) << failing;
  }
}

// A frame's million instructions, over what each call is charged for the work it does.
TEST_F(SandboxTest, StandardFunctionsAreChargedByTheirWork) {
  // long and same have equal text but are built separately, so comparing them means reading all
  // 16,000 characters. That makes sorting refs costly although it has just 15,000 entries.
  const std::string prelude = R"(
      local long, same, quarter = ("x"):rep(16000), ("x"):rep(16000), ("x"):rep(4000)
      local four, codes, refs, big = {quarter, quarter, quarter, quarter}, {}, {}, {}
      for i = 1, 5000 do codes[i] = 65 end
      for i = 1, 15000 do refs[i] = i % 2 == 0 and long or same end
      for i = 1, 10000 do big[i] = i end)";
  // A bound is the million divided by the cost of one call. Upper-casing 16,000 characters at one
  // instruction for four characters costs 4,000, hence at most 250 calls; unpacking 7,000 values
  // at one each gives 143. A most of 0 means that not even one call may finish. Rows with a least
  // guard the other side: 30,000 sorts of three numbers leave about 33 instructions for each, so
  // small calls must stay cheap.
  for (const Charged& charged : std::initializer_list<Charged>{
           {"table.unpack({}, 1, 7000)", 0, 143},
           {"table.unpack({}, 1, 1e15)", 0, 0},
           {"select('#', table.unpack(codes))", 0, 100},
           {"math.max(table.unpack(codes))", 0, 100},
           {"string.char(table.unpack(codes))", 0, 100},
           {"table.sort(refs)", 0, 0},
           {"table.sort({3, 1, 2})", 30'000},
           {"table.concat(four)", 0, 250},
           {"table.insert(big, 1, 0)", 0, 100},
           {"table.remove(big, 1)", 0, 101},
           {"table.insert(four, 1, 0) table.remove(four, 1)", 20'000},
           {"long:upper()", 0, 250},
           {"long:lower()", 0, 250},
           {"long:reverse()", 0, 250},
           {"long:byte(1, 8000)", 0, 125},
           {"long:sub(2)", 0, 250},
           {"long:sub(1, 1)", 30'000},
           // A library function with upvalues of its own.
           {"math.random(1, 6)", 30'000},
           {"quarter:rep(4)", 0, 250},
           {"('x'):rep(16000)", 0, 125},
           {"quarter:rep(4, ',')", 0, 250},
           {"('%99.99f'):format(1e308)", 0, 610},
           {"('%s'):format(long)", 0, 250},
           {"('%d'):format(7)", 5'000},
           {"local _ = long .. 'y'", 0, 4'000},
       }) {
    expectCharged(prelude, charged);
  }
}

// What the stage does on behalf of a script is charged to it where the stage does it.
TEST_F(SandboxTest, WhatTheStageDoesForAScriptIsChargedToIt) {
  std::string boxes;
  for (int box = 0; box < 1000; ++box) boxes += R"({"box": "#00000010", "w": 1, "h": 1},)";
  // The last box's trailing comma is cut off, as JSON does not allow it.
  const PackageFiles files = {
      {"symbols/flood.json", R"({"children": [)" + boxes.substr(0, boxes.size() - 1) + "]}"},
      {"symbols/label.json",
       R"({"children": [{"name": "txt", "text": "", "value": "a", "w": 9, "h": 9}]})"}};
  // A child does not keep its parent alive. Starting a tween walks those that run.
  const std::string prelude = R"(
      labelled, moving = getClass("label"), {}
      for i = 1, 400 do moving[i] = getClass("label") moving[i]:tween(10, {x = 1}) end
      local flood, label, long = getClass("flood"), labelled.txt, ("x"):rep(16000))";
  // flood has 1,000 children, so at most 10 copies a frame means 100 instructions or more for each
  // child, and 1,000 failed lookups means about one for each. Starting a tween passes the 400
  // running ones, at 200 or more a start. The last two rows set the same property: 16,000
  // characters must be dear and one character cheap.
  for (const Charged& charged : std::initializer_list<Charged>{
           {"getClass('flood')", 0, 10},
           {"local _ = flood.missing", 0, 1'000},
           {"room:overlaps(flood)", 0, 250},
           {"flood:tween(1, {x = 1})", 0, 5'000},
           {"label.text = long", 0, 63},
           {"label.text = 'a'", 20'000},
       }) {
    expectCharged(prelude, charged, files);
  }
}

TEST_F(SandboxTest, WhatAPackageKeepsPendingIsCapped) {
  // The first two scripts go one past a thousand. The third registers 500 rooms x 3 elements x 7
  // events = 10,500 handlers.
  for (const std::string script : {
           "for i = 1, 1001 do delay(1, function() end) end",
           "for i = 1, 1001 do getClass('room'):tween(1, {x = 1}) end",
           "for i = 1, 500 do local r = room:add(getClass('room')) "
           "for _, e in ipairs{r, r.mc3, r.mc3.oc} do "
           "for _, k in ipairs{'press', 'release', 'click', 'move', 'over', 'out', 'leave'} do "
           "e:on(k, tostring) end end end",
       }) {
    errors.clear();
    EXPECT_FALSE(run(script)) << script;
    EXPECT_THAT(errors, ElementsAre(HasSubstr("more than"))) << script;
  }
  // A place comes free when what held it has run, been replaced or been dropped.
  EXPECT_TRUE(run(R"(
      for i = 1, 1000 do delay(1, function() end) room:tween(1, {x = i}) end
      function again() for i = 1, 1000 do delay(1, function() end) end end)"));
  // Lets the 1 ms delays run; without it again() would ask for places that are still taken.
  wait(kFrame);
  EXPECT_TRUE(sandbox->call("again"));
  // again() has just filled every place, so the next call can succeed only if drop() frees them.
  sandbox->pending().drop();
  EXPECT_TRUE(sandbox->call("again"));
}

// Every value that crosses into the app is bounded by itself, as if shared references were copies.
TEST_F(SandboxTest, ValuesThatCrossIntoTheAppAreBounded) {
  // Rows come in pairs around a limit: 16,384 characters pass and one more fails, as with 10,000
  // entries and 32 levels. An empty fault means that the script must succeed. The last row keeps
  // within those limits, but its 550 references to one string of 16,000 count as 8,800,000
  // characters.
  for (const auto& [script, fault] : std::initializer_list<std::pair<std::string, std::string>>{
           {"say(('x'):rep(16 * 1024))", ""},
           {"local t = {} for i = 1, 10000 do t[i] = i end say(t)", ""},
           {"local t = 1 for i = 1, 32 do t = {t} end say(t)", ""},
           {"local s = ('x'):rep(16 * 1024 + 1) say(s)", "too long"},
           {"local t = {} for i = 1, 10001 do t[i] = i end say(t)", "too many entries"},
           {"local t = 1 for i = 1, 33 do t = {t} end say(t)", "nested too deeply"},
           {"local s, t = ('x'):rep(16000), {} for i = 1, 550 do t[i] = s end say(t)",
            "holds too much"},
       }) {
    errors.clear();
    said.clear();
    load(script);
    // Replaces the say() from load(), which takes text, with one that accepts any value, so tables
    // can reach the app. It adds an entry when a value gets through.
    sandbox->offer("say", [this](const ScriptValue& /*value*/) { said.emplace_back(); });
    EXPECT_EQ(sandbox->run(), fault.empty()) << script;
    if (fault.empty()) continue;
    EXPECT_THAT(said, IsEmpty()) << script;
    EXPECT_THAT(errors, ElementsAre(HasSubstr(fault))) << script;
  }
}

TEST_F(SandboxTest, OfferedNamesCheckTheirArguments) {
  load(R"(
      host.coins = host.add(host.coins, 2)
      record.puzzle1 = {1, "two", true}
      say("i" .. host.add(1) .. record.puzzle1[2])
      for _, wrong in ipairs{
        function() host.add("one") end, function() host.add(1.5) end, function() host.add(0/0) end,
        function() host.add = 1 end, function() host.unknown = 1 end, function() room = 1 end,
        function() record.f = say end, function() room.x = {} end, function() room.frame = 2 end,
      } do assert(not pcall(wrong)) end
      host.add())");
  int coins = 5;
  Record record;
  // The parameter types are the check: the first argument must be a whole number, while the
  // optional one may be left out and then counts as 0.
  sandbox->offer("host.add", [](int a, std::optional<int> b) { return a + b.value_or(0); });
  sandbox->offerProperty(
      "host.coins", [&] { return coins; }, [&](int n) { coins = n; });
  // Unlike a single property, this serves whatever key the script uses; the value must convert to
  // a Value, so assigning a function fails.
  sandbox->offerFields(
      "record", [&](const std::string& key) { return record.get(key); },
      [&](const std::string& key, Value value) { record.set(key, std::move(value)); });

  EXPECT_FALSE(sandbox->run());
  // The starting 5 plus 2, read and written back through the property; none of the refused calls
  // changed it.
  EXPECT_EQ(coins, 7);
  EXPECT_EQ(record.get("puzzle1"), Value(makeArray({1, "two", true})));
  EXPECT_THAT(said, ElementsAre("i1two"));
  EXPECT_THAT(errors, ElementsAre(HasSubstr("main.lua:10: host.add: a number is needed, not nil")));
}

TEST_F(SandboxTest, ScriptsDriveTheStageUntilTheHostDropsWhatIsPending) {
  ASSERT_TRUE(run(R"(
      local lid = room.mc3.lid
      room.mc3:bind("a2", function(clip) clip:stop() lid.x = 1 say(clip.label) end)
      room:on("press", function(target, x)
        say(target.name .. x .. tostring(target == room.mc3.oc))
        room.mc3:gotoAndPlay("a1")
        delay(500, function() say("delay") end)
        room.mc3.oc:tween(0.25, {alpha = 0.5}, function() say("tween") end)
      end))"));
  press();
  // Covers all three effects of the press: mc3 reaches a2 after two frames, about 83 ms, the tween
  // ends at 250 ms and the delay at 500 ms. The expected order follows from these times.
  wait(600);
  EXPECT_THAT(said, ElementsAre("oc10true", "a2", "tween", "delay"));
  EXPECT_EQ((*room)["mc3.oc"].alpha, 0.5);

  press();
  // Cleared after the press, which itself says something, so that what remains would have to come
  // from work still pending.
  said.clear();
  sandbox->pending().drop();
  wait(600);
  // The handler on the room is dropped too, not just the delay and the tween, so this press says
  // nothing.
  press();
  EXPECT_THAT(said, IsEmpty());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SandboxTest, AScriptMayDestroyItsOwnSandbox) {
  load(R"(
      function callback() say("called") end
      room:on("press", function() pcall(host.leave) say("went on") end))");
  // Destroys the sandbox while its own handler is on the stack; after the press the member is null
  // and must not be used.
  sandbox->offer("host.leave", [this] { sandbox.reset(); });
  ASSERT_TRUE(sandbox->run());
  const ScriptFunction callback = sandbox->function("callback");
  EXPECT_TRUE(callback());
  press();
  // A function handle may outlive its sandbox; calling it then reports failure and runs nothing.
  EXPECT_FALSE(callback());
  // "went on" is absent: the script ends at host.leave, and the pcall around it cannot keep it
  // running. This counts as a normal end, so no error is noted.
  EXPECT_THAT(said, ElementsAre("called"));
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace fm
