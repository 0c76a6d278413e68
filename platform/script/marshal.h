#pragma once

#include "platform/script/script_value.h"

struct lua_State;

namespace fm {

// The registry's name for the metatable of elements.
inline constexpr char kElementType[] = "element";

// Both throw ScriptError or raise a Lua error, so they run only under Interpreter::protect.
void pushValue(lua_State* lua, const ScriptValue& value);
ScriptValue readValue(lua_State* lua, int index);

// Registers the elements' metatable, with their disposal and equality, and leaves it on the stack.
void pushNewElementType(lua_State* lua);

}  // namespace fm
