/*
 * Converts values between the app's ScriptValue and slots of the Lua stack. pushValue picks a push
 * overload by the type held, and the overload for tables calls pushValue again for its entries. In
 * the other direction readValue starts one Reading, which read and readTable hand to each other as
 * they descend, so that the size limit covers the whole value. Functions cross as places in the
 * registry, elements as userdata under the metatable that pushNewElementType registers.
 */
#include "platform/script/marshal.h"

#include <lua.hpp>

#include "platform/script/interpreter.h"

namespace fm {
namespace {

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
  // 3.0 is replaced by the integer 3, while 2.5, infinities, NaN and numbers beyond 64 bits stay
  // as they are.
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
  // Set after the construction, so that the collector never runs releaseElement on raw memory.
  luaL_setmetatable(lua, kElementType);
}

void push(lua_State* lua, const ScriptFunction& function) {
  // An index means something only in the registry that gave it out; in another state it could
  // fetch an unrelated value.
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

// One value being read, with all that it holds.
struct Reading {
  lua_State* lua;
  Interpreter& interpreter;
  std::size_t unfolded = 0;

  // A table reached by two paths is read and counted twice, as its copy takes the room twice.
  void count(std::size_t size) {
    unfolded += kUnfoldedEntry + size;
    if (unfolded > kLargestUnfolded) throw ScriptError("a value holds too much");
  }
};

ScriptValue read(Reading& reading, int index, int depth);

ScriptTable readTable(Reading& reading, int index, int depth) {
  lua_State* const lua = reading.lua;
  // This also ends the reading of a table that contains itself.
  if (depth >= kDeepestScriptValue) throw ScriptError("a table is nested too deeply");
  luaL_checkstack(lua, kWorkingSlots, nullptr);
  ScriptTable table;
  std::size_t entries = 0;
  const auto enter = [&] {
    if (++entries > kMostTableEntries) throw ScriptError("a table has too many entries");
  };
  lua_Integer count = 0;
  // Raw access runs no metamethods. The list ends at the first nil: {1, 2, nil, 4} gives two
  // items, and 4 is entered under its key by the loop below.
  for (; lua_rawgeti(lua, index, count + 1) != LUA_TNIL; ++count) {
    enter();
    table.items.push_back(read(reading, lua_gettop(lua), depth + 1));
    lua_pop(lua, 1);
  }
  // The nil that ended the list starts the walk over the other entries.
  for (; lua_next(lua, index) != 0; lua_pop(lua, 1)) {
    const lua_Integer place = lua_isinteger(lua, -2) ? lua_tointeger(lua, -2) : 0;
    if (place >= 1 && place <= count) continue;
    enter();
    const int top = lua_gettop(lua);
    // The key is read like a value, so it is charged and counted too. Reading leaves a numeric key
    // unconverted in its slot, which lua_next needs to go on.
    table.named[read(reading, top - 1, depth + 1).text()] = read(reading, top, depth + 1);
  }
  return table;
}

ScriptValue read(Reading& reading, int index, int depth) {
  lua_State* const lua = reading.lua;
  Interpreter& interpreter = reading.interpreter;
  interpreter.charge(kEntryCost);
  const std::size_t length = lua_type(lua, index) == LUA_TSTRING ? lua_rawlen(lua, index) : 0;
  if (length > kLongestScriptText) throw ScriptError("a text is too long");
  reading.count(length);
  switch (lua_type(lua, index)) {
    case LUA_TBOOLEAN:
      return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
      return lua_tonumber(lua, index);
    // 5,000 bytes cost 500 instructions on top of the entry's 10.
    case LUA_TSTRING:
      // By its length, because a table may hold one long text many times over.
      interpreter.charge(static_cast<double>(length) / kEntryCost);
      return std::string(lua_tostring(lua, index), length);
    case LUA_TTABLE:
      return readTable(reading, index, depth);
    case LUA_TFUNCTION:
      // luaL_ref pops this copy, so the stack keeps its height. The place is released with the
      // last owner of the ScriptReference.
      lua_pushvalue(lua, index);
      return ScriptFunction(std::make_shared<ScriptReference>(interpreter.weak_from_this(),
                                                              luaL_ref(lua, LUA_REGISTRYINDEX)));
    case LUA_TUSERDATA: {
      const ElementPtr element = handleAt(lua, index).element.lock();
      // For an element that is gone, a new holder stands in.
      return element ? element : interpreter.stage.createHolder("");
    }
    default:
      return {};
  }
}

int releaseElement(lua_State* lua) {
  // Lua frees the block itself without running a destructor, so the pointers are dropped here.
  handleAt(lua, 1) = {};
  return 0;
}

int sameElement(lua_State* lua) {
  // Every push makes a new userdata, so the elements are compared, not the handles.
  lua_pushboolean(lua, handleAt(lua, 1).element.lock() == handleAt(lua, 2).element.lock());
  return 1;
}

}  // namespace

void pushValue(lua_State* lua, const ScriptValue& value) {
  luaL_checkstack(lua, kWorkingSlots, nullptr);
  std::visit([lua](const auto& held) { push(lua, held); }, value.variant());
}

ScriptValue readValue(lua_State* lua, int index) {
  Reading reading{lua, Interpreter::of(lua)};
  // Nested reads push onto the stack, which would shift what a negative index means.
  return read(reading, lua_absindex(lua, index), 0);
}

void pushNewElementType(lua_State* lua) {
  constexpr luaL_Reg kMethods[] = {{"__gc", releaseElement}, {"__eq", sameElement}, {}};
  luaL_newmetatable(lua, kElementType);
  luaL_setfuncs(lua, kMethods, 0);
}

}  // namespace fm
