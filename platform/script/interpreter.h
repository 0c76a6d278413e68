#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/script/native.h"
#include "platform/script/quota.h"
#include "platform/stage/stage.h"

struct lua_State;
struct lua_Debug;

namespace fm {

// A function, or a property's two halves.
struct Offered {
  Native call;
  Native get;
  Native set;
};

// Ends the offered name that serves all of an object's other members.
inline constexpr char kAnyMember[] = ".*";
// Begins the offered name of a member of every element, which gets the element as first argument.
inline constexpr char kElementMember[] = "element:";

// The inside of a Sandbox: one Lua state under its limits. A running call keeps it alive.
class Interpreter final : public std::enable_shared_from_this<Interpreter>, public Payer {
 public:
  Interpreter(Stage& stage, PackagePtr package);
  ~Interpreter();
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  static Interpreter& of(lua_State* lua);

  // The only way into the state: whatever `body` raises or throws is reported, and gives false.
  bool protect(const std::function<void(lua_State*)>& body);
  // Counts work that runs no instructions against the budget of the frame; throws when it is spent.
  // While the script runs, the stage's meter charges it here.
  void charge(double instructions) override;
  // The same without throwing: the script fails at its next instruction once the budget is spent.
  void spend(double instructions);
  // Whether this frame's budget is spent, so that the app's calls are refused until the next. The
  // first refusal of a frame goes to the journal.
  bool refuses();
  // Stops a running script and refuses every later call.
  void close();
  // Frees a place in the registry, at the next safe moment.
  void release(int reference) { released_.push_back(reference); }

  Stage& stage;
  const PackagePtr package;
  std::map<std::string, Offered> offered;
  Owner pending;
  Quota delays{"delays", 1'000};
  Quota tweens{"tweens", 1'000};
  Quota bindings{"handlers and frame functions", 4'000};
  std::function<void()> failed;
  // Whether the package is still shown; see Sandbox::runWhile.
  std::function<bool()> shown;

 private:
  static void* allocate(void* self, void* block, std::size_t oldSize, std::size_t newSize);
  static void countInstructions(lua_State* lua, lua_Debug* debug);
  void report();
  double realTime() const;
  bool pastRealTimeBudget();

  std::size_t memory_ = 0;
  double budget_ = 0;
  double budgetFrame_ = -1;   // the display frame that `budget_` belongs to
  double realTimeSpent_ = 0;  // in the calls of that frame that have ended, in milliseconds
  double enteredAt_ = 0;      // when the outermost running call began
  int counts_ = 0;
  bool refused_ = false;  // whether a call of that frame has been refused
  int depth_ = 0;
  bool closed_ = false;
  std::vector<int> released_;
  lua_State* lua_ = nullptr;
};

// Keeps a script's function in the registry of its state.
struct ScriptReference {
  ScriptReference(std::weak_ptr<Interpreter> interpreter, int index)
      : interpreter(std::move(interpreter)), index(index) {}
  ~ScriptReference();
  ScriptReference(const ScriptReference&) = delete;
  ScriptReference& operator=(const ScriptReference&) = delete;

  std::weak_ptr<Interpreter> interpreter;
  int index;
};

// The allowed part of Lua's own library, and `require`.
void openStandardNames(lua_State* lua);
// Makes globals, objects and elements answer to the interpreter's offered names.
void openOfferedNames(lua_State* lua);
// Runs scripts/NAME.lua of the package and leaves its result on the stack.
void runScript(lua_State* lua, const std::string& name);

// In instructions: what raising and catching one error costs, beyond the instructions that led to
// it.
inline constexpr double kCaughtErrorCost = 1'000;

// Runs `body` and turns an exception of ours into an error of the script, prefixed with `where`.
int raisingErrors(lua_State* lua, const std::string& where, const std::function<int()>& body);

}  // namespace fm
