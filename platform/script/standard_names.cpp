// The part of Lua's own library that a package may use. Left out, besides all that reaches outside,
// is what could run beyond the instruction limit: Lua does not count inside a finalizer, inside the
// message handler of xpcall, or while it matches a pattern.

#include <algorithm>
#include <initializer_list>
#include <lua.hpp>
#include <string_view>

#include "platform/script/interpreter.h"

namespace fm {
namespace {

constexpr char kLoadedScripts[] = "scripts";

// Opens a library and leaves it on the stack with only the `allowed` names.
void openOnly(lua_State* lua, const char* name, lua_CFunction open,
              std::initializer_list<std::string_view> allowed) {
  luaL_requiref(lua, name, open, 1);
  for (lua_pushnil(lua); lua_next(lua, -2) != 0;) {
    lua_pop(lua, 1);
    if (std::ranges::count(allowed, lua_tostring(lua, -1)) > 0) continue;
    lua_pushvalue(lua, -1);
    lua_pushnil(lua);
    lua_rawset(lua, -4);
  }
}

// Puts `guard` in front of that function of the library on top of the stack.
void guardWith(lua_State* lua, const char* name, lua_CFunction guard) {
  lua_getfield(lua, -1, name);
  lua_pushcclosure(lua, guard, 1);
  lua_setfield(lua, -2, name);
}

int callGuarded(lua_State* lua, double cost) {
  return raisingErrors(lua, "", [&] {
    Interpreter::of(lua).charge(cost);
    return lua_tocfunction(lua, lua_upvalueindex(1))(lua);
  });
}

int refuseFinalizer(lua_State* lua) {
  lua_settop(lua, 2);
  lua_pushliteral(lua, "__gc");
  luaL_argcheck(lua, !lua_istable(lua, 2) || lua_rawget(lua, 2) == LUA_TNIL, 2, "has __gc");
  lua_settop(lua, 2);
  return callGuarded(lua, 0);
}

int chargeRepeats(lua_State* lua) {
  return callGuarded(lua, std::max(0.0, luaL_checknumber(lua, 2)));
}

// A metatable could claim any length.
int chargeLength(lua_State* lua) {
  luaL_argcheck(lua, lua_istable(lua, 1) && !lua_getmetatable(lua, 1), 1, "not a plain table");
  return callGuarded(lua, static_cast<double>(lua_rawlen(lua, 1)));
}

// Lua's own, except that a caught error is charged what it costs.
int protectedCall(lua_State* lua) {
  luaL_checkany(lua, 1);
  lua_pushboolean(lua, 1);
  lua_insert(lua, 1);
  if (lua_pcall(lua, lua_gettop(lua) - 2, LUA_MULTRET, 0) == LUA_OK) return lua_gettop(lua);
  Interpreter::of(lua).spend(kCaughtErrorCost);
  lua_pushboolean(lua, 0);
  lua_pushvalue(lua, -2);
  return 2;
}

int require(lua_State* lua) {
  const std::string name = luaL_checkstring(lua, 1);
  luaL_getsubtable(lua, LUA_REGISTRYINDEX, kLoadedScripts);
  if (lua_getfield(lua, -1, name.c_str()) != LUA_TNIL) return 1;
  lua_pop(lua, 1);
  runScript(lua, name);
  if (lua_isnil(lua, -1)) {
    lua_pop(lua, 1);
    lua_pushboolean(lua, true);
  }
  lua_pushvalue(lua, -1);
  lua_setfield(lua, -3, name.c_str());
  return 1;
}

}  // namespace

void runScript(lua_State* lua, const std::string& name) {
  const std::string entry = "scripts/" + name + ".lua";
  raisingErrors(lua, entry, [&] {
    Interpreter& interpreter = Interpreter::of(lua);
    const auto source = interpreter.package->archive().read(entry);
    if (!source) throw ScriptError("missing");
    interpreter.charge(static_cast<double>(source->size()));
    // "t": source text only. Bytecode is not checked by Lua and could do anything.
    const int status =
        luaL_loadbufferx(lua, source->data(), source->size(), ('@' + entry).c_str(), "t");
    return status == LUA_OK ? 0 : lua_error(lua);
  });
  lua_call(lua, 0, 1);
}

void openStandardNames(lua_State* lua) {
  openOnly(lua, LUA_GNAME, luaopen_base,
           {"_G", "assert", "error", "ipairs", "next", "pairs", "pcall", "select", "setmetatable",
            "tonumber", "tostring", "type"});
  guardWith(lua, "setmetatable", refuseFinalizer);
  lua_register(lua, "pcall", protectedCall);
  lua_register(lua, "require", require);

  openOnly(lua, LUA_STRLIBNAME, luaopen_string,
           {"byte", "char", "format", "len", "lower", "rep", "reverse", "sub", "upper"});
  guardWith(lua, "rep", chargeRepeats);

  openOnly(lua, LUA_TABLIBNAME, luaopen_table, {"concat", "insert", "remove", "sort", "unpack"});
  for (const char* name : {"concat", "insert", "remove", "sort", "unpack"}) {
    guardWith(lua, name, chargeLength);
  }

  luaL_requiref(lua, LUA_MATHLIBNAME, luaopen_math, 1);
}

}  // namespace fm
