#include "platform/script/marshal.h"

#include <lua.hpp>

#include "platform/script/interpreter.h"

namespace fm {
namespace {

constexpr int kDeepestTable = 16;
constexpr double kEntryCost = 10;  // in instructions
constexpr int kWorkingSlots = 4;

// An element that stands in a parent is not kept alive: its handlers, which often refer to it,
// would otherwise hold it for as long as the sandbox lives.
struct ElementHandle {
  std::weak_ptr<Element> element;
  ElementPtr kept;
};

ElementHandle& handleAt(lua_State* lua, int index) {
  return *static_cast<ElementHandle*>(luaL_checkudata(lua, index, kElementType));
}

void push(lua_State* lua, std::monostate /*nil*/) { lua_pushnil(lua); }

void push(lua_State* lua, bool value) { lua_pushboolean(lua, value); }

void push(lua_State* lua, double value) {
  // A whole number must be an integer, or "i" .. k would give "i1.0".
  lua_pushnumber(lua, value);
  int isWhole = 0;
  const lua_Integer whole = lua_tointegerx(lua, -1, &isWhole);
  if (!isWhole) return;
  lua_pop(lua, 1);
  lua_pushinteger(lua, whole);
}

void push(lua_State* lua, const std::string& text) {
  lua_pushlstring(lua, text.data(), text.size());
}

void push(lua_State* lua, const ElementPtr& element) {
  new (lua_newuserdatauv(lua, sizeof(ElementHandle), 0))
      ElementHandle{element, element->parent() ? nullptr : element};
  luaL_setmetatable(lua, kElementType);
}

void push(lua_State* lua, const ScriptFunction& function) {
  if (function.reference()->interpreter.lock().get() != &Interpreter::of(lua)) {
    throw ScriptError("a function of another package");
  }
  lua_rawgeti(lua, LUA_REGISTRYINDEX, function.reference()->index);
}

void push(lua_State* lua, const std::shared_ptr<const ScriptTable>& table) {
  lua_newtable(lua);
  lua_Integer index = 0;
  for (const ScriptValue& item : table->items) {
    pushValue(lua, item);
    lua_rawseti(lua, -2, ++index);
  }
  for (const auto& [name, entry] : table->named) {
    push(lua, name);
    pushValue(lua, entry);
    lua_rawset(lua, -3);
  }
}

ScriptValue read(lua_State* lua, int index, int depth);

ScriptTable readTable(lua_State* lua, int index, int depth) {
  if (depth > kDeepestTable) throw ScriptError("a table is nested too deeply");
  luaL_checkstack(lua, kWorkingSlots, nullptr);
  ScriptTable table;
  lua_Integer count = 0;
  for (; lua_rawgeti(lua, index, count + 1) != LUA_TNIL; ++count) {
    table.items.push_back(read(lua, lua_gettop(lua), depth + 1));
    lua_pop(lua, 1);
  }
  // The nil that ended the list starts the walk over the other entries.
  for (; lua_next(lua, index) != 0; lua_pop(lua, 1)) {
    const lua_Integer place = lua_isinteger(lua, -2) ? lua_tointeger(lua, -2) : 0;
    if (place >= 1 && place <= count) continue;
    const int top = lua_gettop(lua);
    table.named[read(lua, top - 1, depth + 1).text()] = read(lua, top, depth + 1);
  }
  return table;
}

ScriptValue read(lua_State* lua, int index, int depth) {
  Interpreter& interpreter = Interpreter::of(lua);
  interpreter.charge(kEntryCost);
  switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN:
      return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
      return lua_tonumber(lua, index);
    case LUA_TSTRING:
      // By its length, because a table may hold one long text many times over.
      interpreter.charge(static_cast<double>(lua_rawlen(lua, index)) / kEntryCost);
      return std::string(lua_tostring(lua, index), lua_rawlen(lua, index));
    case LUA_TTABLE:
      return readTable(lua, index, depth);
    case LUA_TFUNCTION:
      lua_pushvalue(lua, index);
      return ScriptFunction(std::make_shared<ScriptReference>(interpreter.weak_from_this(),
                                                              luaL_ref(lua, LUA_REGISTRYINDEX)));
    case LUA_TUSERDATA: {
      const ElementPtr element = handleAt(lua, index).element.lock();
      return element ? element : interpreter.stage.createHolder("");
    }
    default:
      return {};
  }
}

int releaseElement(lua_State* lua) {
  handleAt(lua, 1) = {};
  return 0;
}

int sameElement(lua_State* lua) {
  lua_pushboolean(lua, handleAt(lua, 1).element.lock() == handleAt(lua, 2).element.lock());
  return 1;
}

}  // namespace

void pushValue(lua_State* lua, const ScriptValue& value) {
  luaL_checkstack(lua, kWorkingSlots, nullptr);
  std::visit([lua](const auto& held) { push(lua, held); }, value.variant());
}

ScriptValue readValue(lua_State* lua, int index) { return read(lua, lua_absindex(lua, index), 0); }

void pushNewElementType(lua_State* lua) {
  constexpr luaL_Reg kMethods[] = {{"__gc", releaseElement}, {"__eq", sameElement}, {}};
  luaL_newmetatable(lua, kElementType);
  luaL_setfuncs(lua, kMethods, 0);
}

}  // namespace fm
