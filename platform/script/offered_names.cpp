// How a script reaches the offered names. They are looked up at each use, so offering one never
// touches the Lua state.

#include <lua.hpp>

#include "platform/script/interpreter.h"
#include "platform/script/marshal.h"

namespace fm {
namespace {

constexpr double kNativeCost = 20;  // in instructions

const Offered* findOffered(lua_State* lua, const std::string& name) {
  const auto& offered = Interpreter::of(lua).offered;
  const auto found = offered.find(name);
  return found == offered.end() ? nullptr : &found->second;
}

bool isObject(lua_State* lua, const std::string& name) {
  const auto& offered = Interpreter::of(lua).offered;
  const auto member = offered.lower_bound(name + '.');
  return member != offered.end() && member->first.starts_with(name + '.');
}

// Calls `native` with the values from `first` to the top of the stack, and pushes its result.
int invoke(lua_State* lua, const std::string& name, const Native& native, int first) {
  return raisingErrors(lua, name, [&] {
    Interpreter::of(lua).charge(kNativeCost);
    if (!native) throw ScriptError("cannot be changed");
    ScriptArguments arguments;
    for (int i = first; i <= lua_gettop(lua); ++i) arguments.push_back(readValue(lua, i));
    // A copy, because it may offer its own name anew.
    pushValue(lua, Native(native)(arguments));
    return 1;
  });
}

std::string upvalue(lua_State* lua) { return lua_tostring(lua, lua_upvalueindex(1)); }

std::string key(lua_State* lua) {
  return lua_type(lua, 2) == LUA_TSTRING ? lua_tostring(lua, 2) : "";
}

int callOffered(lua_State* lua) {
  const std::string name = upvalue(lua);
  return invoke(lua, name, findOffered(lua, name)->call, 1);
}

void pushClosure(lua_State* lua, lua_CFunction function, const std::string& text) {
  lua_pushstring(lua, text.c_str());
  lua_pushcclosure(lua, function, 1);
}

// Pushes the function, or the property's value; its getter gets the stack from `first` on.
int pushOffered(lua_State* lua, const std::string& name, const Offered& offered, int first) {
  if (!offered.call) return invoke(lua, name, offered.get, first);
  pushClosure(lua, callOffered, name);
  return 1;
}

// Gives the metatable on top of the stack these two, each with `prefix` as its upvalue.
void setAccessors(lua_State* lua, lua_CFunction get, lua_CFunction set, const std::string& prefix) {
  pushClosure(lua, get, prefix);
  lua_setfield(lua, -2, "__index");
  pushClosure(lua, set, prefix);
  lua_setfield(lua, -2, "__newindex");
  lua_pushboolean(lua, false);
  lua_setfield(lua, -2, "__metatable");
}

int getMember(lua_State* lua) {
  const std::string name = upvalue(lua) + '.' + key(lua);
  if (const Offered* member = findOffered(lua, name)) return pushOffered(lua, name, *member, 2);
  const Offered* any = findOffered(lua, upvalue(lua) + kAnyMember);
  return any ? invoke(lua, name, any->get, 2) : 0;
}

int setMember(lua_State* lua) {
  const std::string name = upvalue(lua) + '.' + key(lua);
  if (const Offered* member = findOffered(lua, name)) return invoke(lua, name, member->set, 3);
  const Offered* any = findOffered(lua, upvalue(lua) + kAnyMember);
  return invoke(lua, name, any ? any->set : Native(), 2);
}

int getGlobal(lua_State* lua) {
  const std::string name = key(lua);
  if (const Offered* global = findOffered(lua, name)) return pushOffered(lua, name, *global, 3);
  if (!isObject(lua, name)) return 0;
  lua_newtable(lua);
  lua_newtable(lua);
  setAccessors(lua, getMember, setMember, name);
  lua_setmetatable(lua, -2);
  return 1;
}

int setGlobal(lua_State* lua) {
  const std::string name = key(lua);
  if (const Offered* global = findOffered(lua, name)) return invoke(lua, name, global->set, 3);
  lua_rawset(lua, 1);
  return 0;
}

int getOfElement(lua_State* lua) {
  const std::string name = upvalue(lua) + key(lua);
  if (const Offered* member = findOffered(lua, name)) return pushOffered(lua, name, *member, 1);
  return invoke(lua, name, findOffered(lua, upvalue(lua) + "child")->call, 1);
}

int setOfElement(lua_State* lua) {
  const std::string name = upvalue(lua) + key(lua);
  const Offered* member = findOffered(lua, name);
  lua_remove(lua, 2);
  return invoke(lua, name, member ? member->set : Native(), 1);
}

}  // namespace

void openOfferedNames(lua_State* lua) {
  pushNewElementType(lua);
  setAccessors(lua, getOfElement, setOfElement, kElementMember);
  lua_pushglobaltable(lua);
  lua_newtable(lua);
  setAccessors(lua, getGlobal, setGlobal, "");
  lua_setmetatable(lua, -2);
}

}  // namespace fm
