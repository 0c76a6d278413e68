/*
 * Runs a package's Lua code through a shared Interpreter and carries names and values between it
 * and the app. The constructor enters the stage names before it opens any names in Lua, and later
 * offers go into the same `offered` map. Calls into Lua go through `protect`, whose result tells
 * whether they succeeded, and results are copied into ScriptValues inside it.
 */
#include "platform/script/sandbox.h"

#include <lua.hpp>

#include "platform/script/interpreter.h"
#include "platform/script/marshal.h"
#include "platform/script/stage_bindings.h"

namespace fm {

Sandbox::Sandbox(Stage& stage, PackagePtr package)
    : interpreter_(std::make_shared<Interpreter>(stage, std::move(package))) {
  offerStageBindings(*interpreter_);
  interpreter_->protect([](lua_State* lua) {
    openStandardNames(lua);
    openOfferedNames(lua);
  });
}

// A call in progress holds its own reference to the interpreter, so it may outlive the sandbox;
// hence the explicit close.
Sandbox::~Sandbox() { interpreter_->close(); }

void Sandbox::offer(const std::string& name, Native function) {
  interpreter_->offered[name] = {.call = std::move(function)};
}

void Sandbox::offerProperty(const std::string& name, Native get, Native set) {
  interpreter_->offered[name] = {.get = std::move(get), .set = std::move(set)};
}

void Sandbox::offerFields(const std::string& object, Native get, Native set) {
  offerProperty(object + kAnyMember, std::move(get), std::move(set));
}

bool Sandbox::run() {
  return interpreter_->protect([](lua_State* lua) { runScript(lua, "main"); });
}

ScriptValue Sandbox::global(const std::string& name) {
  ScriptValue value;
  interpreter_->protect([&](lua_State* lua) {
    lua_getglobal(lua, name.c_str());
    value = readValue(lua, -1);
  });
  return value;
}

ScriptFunction Sandbox::function(const std::string& name) {
  const ScriptValue value = global(name);
  const auto* function = std::get_if<ScriptFunction>(&value.variant());
  return function ? *function : ScriptFunction();
}

std::optional<ScriptValue> Sandbox::call(const std::string& name,
                                         const ScriptArguments& arguments) {
  return function(name)(arguments);
}

Owner& Sandbox::pending() { return interpreter_->pending; }

void Sandbox::runWhile(std::function<bool()> shown) { interpreter_->shown = std::move(shown); }

void Sandbox::close() { interpreter_->close(); }

void Sandbox::onFailure(std::function<void()> listener) {
  // Each new listener wraps the earlier one: after A and then B are added, a failure calls A, then
  // B.
  interpreter_->failed = [earlier = std::move(interpreter_->failed),
                          listener = std::move(listener)] {
    if (earlier) earlier();
    listener();
  };
}

std::optional<ScriptValue> ScriptFunction::operator()(const ScriptArguments& arguments) const {
  // The locked pointer keeps the interpreter alive until this call returns, even if the script
  // causes its sandbox to be destroyed.
  const auto interpreter = reference_ ? reference_->interpreter.lock() : nullptr;
  if (!interpreter) return std::nullopt;
  ScriptValue result;
  const bool succeeded = interpreter->protect([&](lua_State* lua) {
    pushValue(lua, *this);
    for (const ScriptValue& argument : arguments) pushValue(lua, argument);
    // Exactly one result is asked for, so a function that returns nothing yields an optional
    // holding nil, unlike the empty optional of a failure.
    lua_call(lua, static_cast<int>(arguments.size()), 1);
    result = readValue(lua, -1);
  });
  return succeeded ? std::optional(result) : std::nullopt;
}

std::optional<ScriptValue> ScriptFunction::operator()() const { return (*this)({}); }

}  // namespace fm
