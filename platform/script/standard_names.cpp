// The part of Lua's own library that a package may use, each function with its price. Left out,
// besides all that reaches outside, is what could run beyond the instruction limit: Lua does not
// count inside a finalizer, inside the message handler of xpcall, or while it matches a pattern.
//
// A function of Lua's library does its whole work in the one instruction that calls it, so each is
// charged, before it runs, what its arguments make it do: the bytes it walks or makes, the values
// it moves, the comparisons it makes. The table below is the whole allow-list: a name of a library
// without a row there is taken out, so a function that a later Lua adds is not offered until it has
// a price.

#include <algorithm>
#include <cmath>
#include <lua.hpp>
#include <string_view>

#include "platform/script/interpreter.h"

namespace fm {
namespace {

constexpr char kLoadedScripts[] = "scripts";

// How many bytes a function walks or makes for one instruction: about what one instruction takes.
constexpr double kBytesPerInstruction = 4;
// Comparing two texts walks them at about this many bytes for one instruction.
constexpr double kComparedBytesPerInstruction = 256;
// In instructions: formatting a number, plus this for each power of ten that it holds, as a fixed
// notation writes every digit.
constexpr double kFormattedNumber = 100;
constexpr double kFormattedDigit = 5;

// What one call costs, in instructions, from the arguments on the stack. It may raise an error of
// the script for arguments that it refuses.
using Price = double (*)(lua_State*);

double flat(lua_State* /*lua*/) { return 1; }

double perArgument(lua_State* lua) { return lua_gettop(lua); }

double bytes(double count) { return count / kBytesPerInstruction; }

double textLength(lua_State* lua, int index) {
  return lua_type(lua, index) == LUA_TSTRING ? static_cast<double>(lua_rawlen(lua, index)) : 0;
}

double firstText(lua_State* lua) { return 1 + bytes(textLength(lua, 1)); }

// Lua's rule for a position in a text of `length`: negative ones count from the end.
double position(lua_State* lua, int index, double fallback, double length) {
  const double place = luaL_optnumber(lua, index, fallback);
  return place < 0 ? std::max(0.0, length + place + 1) : place;
}

// The number of bytes from position i to j of the text at 1. Without j, they run to the end of
// the text, or else to i.
double textRange(lua_State* lua, bool toEnd) {
  std::size_t size = 0;
  luaL_checklstring(lua, 1, &size);
  const auto length = static_cast<double>(size);
  const double from = std::max(1.0, position(lua, 2, 1, length));
  const double to = std::min(length, position(lua, 3, toEnd ? length : from, length));
  return std::max(0.0, to - from + 1);
}

double byteRange(lua_State* lua) { return 1 + textRange(lua, false); }

double subText(lua_State* lua) { return 1 + bytes(textRange(lua, true)); }

// Every repeat is a copy, even of an empty text.
double repeated(lua_State* lua) {
  const double times = std::max(0.0, luaL_checknumber(lua, 2));
  const double piece = textLength(lua, 1) + textLength(lua, 3);
  return 1 + bytes(times) + bytes(times * piece);
}

double formatted(lua_State* lua) {
  double cost = 1 + bytes(textLength(lua, 1));
  for (int index = 2; index <= lua_gettop(lua); ++index) {
    if (lua_type(lua, index) == LUA_TNUMBER) {
      const double magnitude = std::fabs(lua_tonumber(lua, index));
      const double digits = magnitude >= 1 && std::isfinite(magnitude) ? std::log10(magnitude) : 0;
      cost += kFormattedNumber + kFormattedDigit * digits;
    } else {
      cost += 1 + bytes(textLength(lua, index));
    }
  }
  return cost;
}

// The table functions take only plain tables: a metatable could claim any length or entry.
double plainLength(lua_State* lua) {
  luaL_argcheck(lua, lua_istable(lua, 1) && !lua_getmetatable(lua, 1), 1, "not a plain table");
  return static_cast<double>(lua_rawlen(lua, 1));
}

// The entries from i to j, where they default to 1 and the length.
double tableRange(lua_State* lua, int first) {
  const double length = plainLength(lua);
  const double from = luaL_optnumber(lua, first, 1);
  return std::max(0.0, luaL_optnumber(lua, first + 1, length) - from + 1);
}

double unpacked(lua_State* lua) { return 1 + tableRange(lua, 2); }

// Inserting or removing at a place moves every entry after it.
double moved(lua_State* lua, int arguments) {
  const double length = plainLength(lua);
  if (lua_gettop(lua) < arguments) return 1;
  return 1 + std::max(0.0, length - luaL_checknumber(lua, 2) + 1);
}

double inserted(lua_State* lua) { return moved(lua, 3); }

double removed(lua_State* lua) { return moved(lua, 2); }

struct Lengths {
  double total = 0;
  double longest = 0;
};

// The lengths of the texts among the entries, once their count is paid for.
Lengths entryLengths(lua_State* lua, double entries, lua_Integer first) {
  Interpreter::of(lua).charge(entries);
  Lengths lengths;
  // Counted apart from the place, which may be too large to step by one as a double, or to add to.
  const auto count = static_cast<lua_Unsigned>(entries);
  for (lua_Unsigned offset = 0; offset < count; ++offset) {
    lua_rawgeti(lua, 1, static_cast<lua_Integer>(static_cast<lua_Unsigned>(first) + offset));
    const double length = textLength(lua, -1);
    lua_pop(lua, 1);
    lengths.total += length;
    lengths.longest = std::max(lengths.longest, length);
  }
  return lengths;
}

double concatenated(lua_State* lua) {
  const double entries = tableRange(lua, 3);
  const double texts = entryLengths(lua, entries, luaL_optinteger(lua, 3, 1)).total;
  return 1 + bytes(texts + entries * textLength(lua, 2));
}

// Lua's quicksort makes about n log n comparisons; without a function of the script to compare,
// each one walks the two texts it compares.
double sorted(lua_State* lua) {
  const double entries = plainLength(lua);
  const double comparisons = entries * std::max(1.0, std::log2(entries));
  const double longest = lua_isnoneornil(lua, 2) ? entryLengths(lua, entries, 1).longest : 0;
  return 1 + comparisons * (1 + longest / kComparedBytesPerInstruction);
}

double protectedMetatable(lua_State* lua) {
  lua_settop(lua, 2);
  lua_pushliteral(lua, "__gc");
  luaL_argcheck(lua, !lua_istable(lua, 2) || lua_rawget(lua, 2) == LUA_TNIL, 2, "has __gc");
  lua_settop(lua, 2);
  return 1;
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

// A script is charged by its length where it is run.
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

struct LuaLibrary {
  const char* name;
  lua_CFunction open;
};

constexpr LuaLibrary kBase{LUA_GNAME, luaopen_base};
constexpr LuaLibrary kString{LUA_STRLIBNAME, luaopen_string};
constexpr LuaLibrary kTable{LUA_TABLIBNAME, luaopen_table};
constexpr LuaLibrary kMath{LUA_MATHLIBNAME, luaopen_math};

struct Allowed {
  const LuaLibrary* library;
  const char* name;
  // Nothing for a value that is not a function.
  Price price;
  // In place of the library's own function of that name.
  lua_CFunction replacement = nullptr;
};

constexpr Allowed kAllowed[] = {
    {&kBase, "_G", nullptr},
    {&kBase, "assert", perArgument},
    {&kBase, "error", flat},
    {&kBase, "ipairs", flat},
    {&kBase, "next", flat},
    {&kBase, "pairs", flat},
    {&kBase, "pcall", flat, protectedCall},
    {&kBase, "require", flat, require},
    {&kBase, "select", perArgument},
    {&kBase, "setmetatable", protectedMetatable},
    {&kBase, "tonumber", firstText},
    {&kBase, "tostring", flat},
    {&kBase, "type", flat},

    {&kString, "byte", byteRange},
    {&kString, "char", perArgument},
    {&kString, "format", formatted},
    {&kString, "len", flat},
    {&kString, "lower", firstText},
    {&kString, "rep", repeated},
    {&kString, "reverse", firstText},
    {&kString, "sub", subText},
    {&kString, "upper", firstText},

    {&kTable, "concat", concatenated},
    {&kTable, "insert", inserted},
    {&kTable, "remove", removed},
    {&kTable, "sort", sorted},
    {&kTable, "unpack", unpacked},

    {&kMath, "huge", nullptr},
    {&kMath, "maxinteger", nullptr},
    {&kMath, "mininteger", nullptr},
    {&kMath, "pi", nullptr},
    {&kMath, "abs", flat},
    {&kMath, "acos", flat},
    {&kMath, "asin", flat},
    {&kMath, "atan", flat},
    {&kMath, "ceil", flat},
    {&kMath, "cos", flat},
    {&kMath, "deg", flat},
    {&kMath, "exp", flat},
    {&kMath, "floor", flat},
    {&kMath, "fmod", flat},
    {&kMath, "log", flat},
    {&kMath, "max", perArgument},
    {&kMath, "min", perArgument},
    {&kMath, "modf", flat},
    {&kMath, "rad", flat},
    {&kMath, "random", flat},
    {&kMath, "randomseed", flat},
    {&kMath, "sin", flat},
    {&kMath, "sqrt", flat},
    {&kMath, "tan", flat},
    {&kMath, "tointeger", flat},
    {&kMath, "type", flat},
    {&kMath, "ult", flat},
};

bool isAllowed(const LuaLibrary& library, std::string_view name) {
  return std::ranges::any_of(kAllowed, [&](const Allowed& allowed) {
    return allowed.library == &library && allowed.name == name;
  });
}

// Upvalues: the function, and its row in kAllowed. The function is called as a value, as some
// have upvalues of their own (math.random keeps its state in one).
int callCharged(lua_State* lua) {
  const Allowed& allowed = kAllowed[lua_tointeger(lua, lua_upvalueindex(2))];
  raisingErrors(lua, "", [&] {
    Interpreter::of(lua).charge(allowed.price(lua));
    return 0;
  });
  lua_pushvalue(lua, lua_upvalueindex(1));
  lua_insert(lua, 1);
  lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
  return lua_gettop(lua);
}

// Takes out of the library on top of the stack every name without a row.
void removeUnlisted(lua_State* lua, const LuaLibrary& library) {
  for (lua_pushnil(lua); lua_next(lua, -2) != 0;) {
    lua_pop(lua, 1);
    if (lua_type(lua, -1) == LUA_TSTRING && isAllowed(library, lua_tostring(lua, -1))) continue;
    lua_pushvalue(lua, -1);
    lua_pushnil(lua);
    lua_rawset(lua, -4);
  }
}

// Puts the price of each of its functions in front of it.
void chargeListed(lua_State* lua, const LuaLibrary& library) {
  for (std::size_t row = 0; row < std::size(kAllowed); ++row) {
    const Allowed& allowed = kAllowed[row];
    if (allowed.library != &library || !allowed.price) continue;
    if (allowed.replacement) {
      lua_pushcfunction(lua, allowed.replacement);
    } else {
      lua_getfield(lua, -1, allowed.name);
    }
    lua_pushinteger(lua, static_cast<lua_Integer>(row));
    lua_pushcclosure(lua, callCharged, 2);
    lua_setfield(lua, -2, allowed.name);
  }
}

void open(lua_State* lua, const LuaLibrary& library) {
  luaL_requiref(lua, library.name, library.open, 1);
  removeUnlisted(lua, library);
  chargeListed(lua, library);
  lua_pop(lua, 1);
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
  for (const LuaLibrary* library : {&kBase, &kString, &kTable, &kMath}) open(lua, *library);
}

}  // namespace fm
