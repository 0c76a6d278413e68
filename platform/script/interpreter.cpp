#include "platform/script/interpreter.h"

#include <cmath>
#include <cstdlib>
#include <lua.hpp>

namespace fm {
namespace {

// For one display frame, with all the calls from the app and back into the script that it holds.
constexpr double kInstructionBudget = 1'000'000;
constexpr int kCountEvery = 100;
// Real milliseconds that a package's calls may take in one frame, where the meter has a clock: a
// backstop for work that counting instructions does not see, such as comparing two long texts in
// one instruction. A frame of a busy script takes a fraction of it.
constexpr double kRealTimeBudget = 25;
// The clock is read at one count in this many.
constexpr int kClockEvery = 10;
constexpr std::size_t kMemoryLimit = 8 << 20;
// One instruction can walk a whole text, table or stack, so these two bound its time.
// A text's block has a header besides, so that the longest text that may cross into the app fits.
constexpr std::size_t kLongestText = kLongestScriptText + 64;
constexpr std::size_t kLargestBlock = 256 << 10;
// In instructions: a refused allocation costs a full garbage collection.
constexpr double kRefusalCost = 50'000;
// New memory is charged as it is taken, whichever instruction or function takes it: a concatenation
// makes a whole text in one instruction, and what is taken must later be collected.
constexpr double kAllocatedBytesPerInstruction = 64;
constexpr char kOverBudget[] = "the script ran too long";
constexpr char kPutOff[] = "its further work of this frame is dropped or waits for the next";

using Body = std::function<void(lua_State*)>;

int runBody(lua_State* lua) {
  const Body& body = **static_cast<const Body**>(lua_touserdata(lua, 1));
  return raisingErrors(lua, "", [&] {
    body(lua);
    return 0;
  });
}

}  // namespace

Interpreter::Interpreter(Stage& stage, PackagePtr package)
    : stage(stage), package(std::move(package)) {
  lua_ = lua_newstate(allocate, this);
  if (!lua_) throw std::bad_alloc();
}

Interpreter::~Interpreter() { lua_close(lua_); }

Interpreter& Interpreter::of(lua_State* lua) {
  void* self = nullptr;
  lua_getallocf(lua, &self);
  return *static_cast<Interpreter*>(self);
}

bool Interpreter::protect(const Body& body) {
  if (closed_ || !lua_checkstack(lua_, LUA_MINSTACK)) return false;
  if (depth_ == 0 && refuses()) return false;
  if (depth_ == 0 && shown && !shown()) {
    pending.drop();
    return false;
  }
  const auto keepAlive = shared_from_this();
  for (const int reference : std::exchange(released_, {})) {
    luaL_unref(lua_, LUA_REGISTRYINDEX, reference);
  }
  const Body* address = &body;
  lua_pushcfunction(lua_, runBody);
  lua_pushlightuserdata(lua_, &address);
  const WorkMeter::Paying paying(stage.meter(), *this);
  const bool outermost = depth_ == 0;
  if (outermost) enteredAt_ = realTime();
  ++depth_;
  const bool succeeded = lua_pcall(lua_, 1, 0, 0) == LUA_OK;
  --depth_;
  if (outermost) realTimeSpent_ += realTime() - enteredAt_;
  if (!succeeded) report();
  return succeeded && !closed_;
}

void Interpreter::report() {
  // Converting anything but a text could run the script again.
  const std::string what = lua_type(lua_, -1) == LUA_TSTRING ? lua_tostring(lua_, -1) : "error";
  lua_pop(lua_, 1);
  if (closed_) return;
  // The failed script does not pay for what the app does about it, even inside another call of
  // the same package.
  AppsOwnWork own;
  const WorkMeter::Paying paying(stage.meter(), own);
  stage.journal().error("script of " + package->name() + ": " + what);
  // A copy, because the listener may close this interpreter.
  if (const auto listener = failed) listener();
}

bool Interpreter::refuses() {
  const double frame = std::floor(stage.scheduler().now() * Stage::kFrameRate / 1000);
  // A call that is running keeps the budget it started with.
  if (frame != budgetFrame_ && depth_ == 0 && !closed_) {
    budgetFrame_ = frame;
    budget_ = kInstructionBudget;
    realTimeSpent_ = 0;
    refused_ = false;
    lua_sethook(lua_, countInstructions, LUA_MASKCOUNT, kCountEvery);
  }
  if (budget_ >= 0) return false;
  if (!std::exchange(refused_, true)) {
    stage.journal().error("script of " + package->name() + ": " + kPutOff);
  }
  return true;
}

void Interpreter::charge(double instructions) {
  spend(instructions);
  if (budget_ < 0) throw ScriptError(kOverBudget);
}

void Interpreter::spend(double instructions) {
  budget_ -= instructions;
  // From now on every instruction fails, so a pcall that catches the error gets no further.
  if (budget_ < 0 && lua_) lua_sethook(lua_, countInstructions, LUA_MASKCOUNT, 1);
}

void Interpreter::close() {
  closed_ = true;
  pending.drop();
  spend(2 * kInstructionBudget);
}

double Interpreter::realTime() const {
  const auto& clock = stage.meter().realTime;
  return clock ? clock() : 0;
}

bool Interpreter::pastRealTimeBudget() {
  if (++counts_ % kClockEvery != 0 || !stage.meter().realTime) return false;
  return realTimeSpent_ + realTime() - enteredAt_ > kRealTimeBudget;
}

void Interpreter::countInstructions(lua_State* lua, lua_Debug* /*debug*/) {
  Interpreter& self = of(lua);
  self.spend(self.pastRealTimeBudget() ? self.budget_ + kCountEvery : kCountEvery);
  if (self.budget_ < 0) luaL_error(lua, kOverBudget);
}

void* Interpreter::allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize) {
  Interpreter& interpreter = *static_cast<Interpreter*>(self);
  // For a new block, Lua passes the kind of object in place of the old size.
  const std::size_t largest = !block && oldSize == LUA_TSTRING ? kLongestText : kLargestBlock;
  const std::size_t before = block ? oldSize : 0;
  const std::size_t others = interpreter.memory_ - before;
  if (newSize == 0) {
    std::free(block);
    interpreter.memory_ = others;
    return nullptr;
  }
  if (newSize > largest || others + newSize > kMemoryLimit) {
    interpreter.spend(kRefusalCost);
    return nullptr;
  }
  if (newSize > before) {
    interpreter.spend(static_cast<double>(newSize - before) / kAllocatedBytesPerInstruction);
  }
  void* resized = std::realloc(block, newSize);
  if (resized) interpreter.memory_ = others + newSize;
  return resized;
}

ScriptReference::~ScriptReference() {
  if (const auto alive = interpreter.lock()) alive->release(index);
}

int raisingErrors(lua_State* lua, const std::string& where, const std::function<int()>& body) {
  std::string what;
  try {
    return body();
  } catch (const std::exception& error) {
    what = where.empty() ? error.what() : where + ": " + error.what();
  }
  Interpreter::of(lua).spend(kCaughtErrorCost);
  return luaL_error(lua, "%s", what.c_str());
}

}  // namespace fm
