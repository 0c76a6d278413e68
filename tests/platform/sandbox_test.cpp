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

constexpr char kRoom[] =
    R"({"children": [{"name": "mc3", "labels": {"a1": 1, "a2": 3}, "children": [
    {"name": "oc", "hit": [0, 0, 50, 50]}, {"name": "lid", "on": 1}]}]})";

class SandboxTest : public testing::Test {
 protected:
  SandboxTest() {
    runtime.journal.noted.connect(owner, [this](const auto& e) { errors.push_back(e.name); });
  }

  void load(const std::string& main, PackageFiles files = {}) {
    files["scripts/main.lua"] = main;
    files["symbols/room.json"] = kRoom;
    const PackagePtr package = memoryPackage(std::move(files));
    runtime.stage.root().removeChildren();
    room = &runtime.stage.root().add(runtime.stage.create(package, "room"));
    sandbox = std::make_unique<Sandbox>(runtime.stage, package);
    sandbox->offer("say", [this](const std::string& text) { said.push_back(text); });
    sandbox->offerProperty("room", [this] { return room; });
  }
  bool run(const std::string& main, PackageFiles files = {}) {
    load(main, std::move(files));
    return sandbox->run();
  }
  void wait(double time) { runtime.scheduler.advanceTo(runtime.scheduler.now() + time); }
  void press() { runtime.stage.pointer().press({10, 10}); }

  Runtime runtime;
  Owner owner;
  Element* room = nullptr;
  std::unique_ptr<Sandbox> sandbox;
  std::vector<std::string> said;
  std::vector<std::string> errors;
};

TEST_F(SandboxTest, NothingReachesOutsideThePackage) {
  EXPECT_TRUE(run(R"(
      for _, name in ipairs{"io", "os", "package", "debug", "load", "loadfile", "dofile", "print",
                            "collectgarbage", "getmetatable", "rawset", "coroutine", "xpcall"} do
        assert(_G[name] == nil, name)
      end
      assert(string.dump == nil and (""). dump == nil and room.mc3.parent == nil)
      assert(not pcall(setmetatable, _G, {}))
      assert(require("lib/answer").value == 42 and require("lib/answer") == require("lib/answer"))
      for _, name in ipairs{"os", "../secret", "/etc/passwd", "compiled"} do
        say(select(2, pcall(require, name)))
      end)",
                  {{"scripts/lib/answer.lua", "return {value = 42}"},
                   {"secret.lua", "return 1"},
                   {"scripts/compiled.lua", "\x1bLuaT"}}));
  EXPECT_THAT(said, ElementsAre(HasSubstr("missing"), HasSubstr("missing"), HasSubstr("missing"),
                                HasSubstr("binary chunk")));
}

TEST_F(SandboxTest, NoScriptRunsForeverOrExhaustsMemory) {
  for (const std::string attack : {
           "while true do end",
           "while true do pcall(function() while true do end end) end",
           "local function f() pcall(f) f() end f()",
           "local x <close> = setmetatable({}, {__close = function() repeat until false end})"
           "repeat until false",
           "setmetatable({}, {__gc = function() while true do end end})",
           "error(setmetatable({}, {__tostring = function() while true do end end}))",
           "string.rep('', 1 << 60)",
           "string.rep('x', 1 << 30)",
           "('a'):rep(40):find(('a*'):rep(40) .. 'b')",
           "table.insert(setmetatable({}, {__len = function() return 1 << 60 end}), 1, 0)",
           "local s = 'x' while true do pcall(function() s = s .. s end) end",
           "local t while true do pcall(function() t = {t, ('x'):rep(99):rep(99)} end) end",
           "local t = {} t[1] = t say(t)",
           "local t = {} for i = 1, 15 do t = {t, t, t, t, t, t, t, t} end say(t)",
           "while true do room:add(getClass('room')) end",
           "local c = room.mc3 local function f() c:gotoAndStop(3 - c.frame) end "
           "c:bind(1, f) c:bind(2, f) f() error('returned')",
       }) {
    errors.clear();
    EXPECT_FALSE(run("function alive() return 7 end " + attack)) << attack;
    EXPECT_FALSE(errors.empty()) << attack;
    EXPECT_EQ(sandbox->call("alive").value_or(0).integer(), 7) << attack;
  }
  EXPECT_TRUE(run("local function again() delay(0, again) end again()"));
  wait(100);
}

TEST_F(SandboxTest, MemoryIsLimitedAcrossCalls) {
  run("kept = {} function grow() for i = 1, 10 do kept[#kept + 1] = ('x'):rep(9999) end end");
  int calls = 0;
  while (calls < 1000 && sandbox->call("grow")) ++calls;
  EXPECT_THAT(calls, testing::AllOf(testing::Gt(50), testing::Lt(100)));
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
  sandbox->offer("host.add", [](int a, std::optional<int> b) { return a + b.value_or(0); });
  sandbox->offerProperty(
      "host.coins", [&] { return coins; }, [&](int n) { coins = n; });
  sandbox->offerFields(
      "record", [&](const std::string& key) { return record.get(key); },
      [&](const std::string& key, Value value) { record.set(key, std::move(value)); });

  EXPECT_FALSE(sandbox->run());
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
  wait(600);
  EXPECT_THAT(said, ElementsAre("oc10true", "a2", "tween", "delay"));
  EXPECT_EQ((*room)["mc3.oc"].alpha, 0.5);

  press();
  said.clear();
  sandbox->pending().drop();
  wait(600);
  press();
  EXPECT_THAT(said, IsEmpty());
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(SandboxTest, AScriptMayDestroyItsOwnSandbox) {
  load(R"(
      function callback() say("called") end
      room:on("press", function() pcall(host.leave) say("went on") end))");
  sandbox->offer("host.leave", [this] { sandbox.reset(); });
  ASSERT_TRUE(sandbox->run());
  const ScriptFunction callback = sandbox->function("callback");
  EXPECT_TRUE(callback());
  press();
  EXPECT_FALSE(callback());
  EXPECT_THAT(said, ElementsAre("called"));
  EXPECT_THAT(errors, IsEmpty());
}

}  // namespace
}  // namespace fm
