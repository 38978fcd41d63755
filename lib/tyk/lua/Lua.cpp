/*
 * Runs Lua chunks and functions on one owned state and turns Lua failures into Exception.
 * createState must come first, since loading, running, calling and registering all use the state
 * unchecked; loadScript then leaves a compiled chunk on the stack for runScript to call. Arguments
 * go in through pushValue and results come back through toVariant. The compiler mode and the
 * interrupt flag are kept in the object, and applyMode puts them on the current state. The count
 * hook finds its object again through a registry entry written by createState.
 */
#include "tyk/lua/Lua.h"

#include <cstdint>
#include <cstring>

namespace tyk {
namespace lua {

namespace {

/// Registry key of the owning object, for the interrupt hook.
char ownerKey;

/// Instructions between two looks at the interrupt flag.
const int interruptCheckInterval = 10000;

/// Hands a text's characters, with their length, to lua_pushlstring.
struct string_wrapper {
  // Keeps only a reference, so the text must outlive the wrapper; both callers wrap a local string
  // and push it at once.
  explicit string_wrapper(const std::string& text) : text(text) {}
  const std::string& text;
};

void pushText(lua_State* state, const string_wrapper& text) {
  lua_pushlstring(state, text.text.data(), text.text.size());
}

// Pushes nothing when it answers false, so pushValue can go on to its next choice with the stack
// unchanged.
bool pushText(lua_State* state, const tyk::core::variant::Variant& value) {
  bool ok = false;
  const std::string text = value.get<std::string>(&ok);
  if (!ok) {
    return false;
  }
  pushText(state, string_wrapper(text));
  return true;
}

// Lua numbers here are doubles, so integers beyond 2^53 in magnitude can be rounded.
void pushInteger(lua_State* state, std::int64_t value) {
  lua_pushinteger(state, static_cast<lua_Integer>(value));
}

void pushBoolean(lua_State* state, bool value) { lua_pushboolean(state, value ? 1 : 0); }

} // namespace

Lua::Lua() {}

Lua::~Lua() {
  if (_state) {
    lua_close(_state);
  }
}

void Lua::createState() {
  if (_state) {
    lua_close(_state);
    // Cleared before the new state is opened: if that fails and throws, the destructor must not
    // close the old state again.
    _state = nullptr;
  }
  _state = luaL_newstate();
  if (!_state) {
    throw Exception(LUA_ERRMEM, "not enough memory for a Lua state");
  }
  luaL_openlibs(_state);
  // The address of ownerKey is the key and its content is unused, so no script string or number
  // can collide with it.
  lua_pushlightuserdata(_state, &ownerKey);
  lua_pushlightuserdata(_state, this);
  lua_rawset(_state, LUA_REGISTRYINDEX);
  applyMode();
}

void Lua::loadScript(const std::string& chunk) {
  // Text only, as luaL_loadstring reads it (to the first NUL, named by itself): a script text
  // starting with the bytecode mark is refused instead of being loaded as unchecked bytecode.
  const char* const text = chunk.c_str();
  // LuaJIT skips a first line starting with "#" and only then looks for the bytecode mark, past
  // its own check of the mode: such a text is refused here in the same words.
  const char* start = text;
  // For "#!x", a newline and "\033LJ", start moves to the escape character and the text is
  // refused. Without a newline it moves to the closing NUL, which passes the check.
  if (*start == '#') {
    start = std::strchr(start, '\n');
    start = start ? start + 1 : text + std::strlen(text);
  }
  if (*start == '\033') {
    throw Exception(LUA_ERRSYNTAX, "attempt to load chunk with wrong mode");
  }
  const int status = luaL_loadbufferx(_state, text, std::strlen(text), text, "t");
  if (status != 0) {
    throwTop(status);
  }
}

// On success the results stay on the stack for the caller to read through state(); they pile up
// over several runs unless popped. On failure lua_pcall leaves just the message, which throwTop
// removes.
void Lua::runScript() {
  const int status = lua_pcall(_state, 0, LUA_MULTRET, 0);
  if (status != 0) {
    throwTop(status);
  }
}

// A global that does not exist is pushed as nil, and calling it fails like any other run-time
// error. Both failure paths bring the stack back to its height on entry.
Lua::ValueList Lua::callLuaFunction(const std::string& name, const ValueList& arguments, int results,
                                    bool throwOnError) {
  const int height = lua_gettop(_state);
  lua_getglobal(_state, name.c_str());
  for (const Variant& argument : arguments) {
    pushValue(_state, argument);
  }
  const int status = lua_pcall(_state, arguments.size(), results, 0);
  if (status != 0) {
    if (throwOnError) {
      throwTop(status);
    }
    lua_settop(_state, height);
    return ValueList();
  }
  ValueList values;
  // Reads from the top down and prepends, so results 1, 2, 3 are met as 3, 2, 1 and end in Lua's
  // order. Counting against the height also covers LUA_MULTRET, where the number of results is not
  // known beforehand.
  while (lua_gettop(_state) > height) {
    values.prepend(toVariant(_state, -1));
    lua_pop(_state, 1);
  }
  return values;
}

bool Lua::callLuaFunction(const char* name, const Variant* arguments, int count, Variant* results,
                          int resultCount, bool throwOnError) {
  const int height = lua_gettop(_state);
  lua_getglobal(_state, name);
  for (int i = 0; i < count; ++i) {
    pushValue(_state, arguments[i]);
  }
  const int status = lua_pcall(_state, count, resultCount, 0);
  if (status != 0) {
    if (throwOnError) {
      throwTop(status);
    }
    lua_settop(_state, height);
    return false;
  }
  // lua_pcall pads with nil or cuts to resultCount, so the values sit at height + 1 to height +
  // resultCount. After a failure the caller's array is left untouched.
  for (int i = 0; i < resultCount; ++i) {
    results[i] = toVariant(_state, height + 1 + i);
  }
  lua_settop(_state, height);
  return true;
}

// The function gets the pointer back through lua_upvalueindex(1). Lua does not manage its target,
// which must live as long as scripts can call the function.
void Lua::registerCFunction(lua_CFunction function, const char* name, void* pointer) {
  lua_pushlightuserdata(_state, pointer);
  lua_pushcclosure(_state, function, 1);
  lua_setglobal(_state, name);
}

void Lua::setJitEnabled(bool enabled) {
  _jit = enabled;
  if (_state) {
    applyMode();
  }
}

// Only the pointer is kept, so the flag must outlive its use here or be replaced by null first.
void Lua::setInterruptFlag(const std::atomic<bool>* flag) {
  _interrupt = flag;
  if (_state) {
    applyMode();
  }
}

void Lua::applyMode() {
  luaJIT_setmode(_state, 0, LUAJIT_MODE_ENGINE | (_jit ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF));
  if (_interrupt) {
    lua_sethook(_state, &Lua::interruptHook, LUA_MASKCOUNT, interruptCheckInterval);
  } else {
    lua_sethook(_state, nullptr, 0, 0);
  }
}

// Lua calls this with the state alone, so the object is looked up in the registry. A relaxed load
// is enough because the flag announces no other data. lua_error does not return: the enclosing
// protected call ends with a run-time error, status 2.
void Lua::interruptHook(lua_State* state, lua_Debug* debug) {
  lua_pushlightuserdata(state, &ownerKey);
  lua_rawget(state, LUA_REGISTRYINDEX);
  const Lua* owner = static_cast<const Lua*>(lua_touserdata(state, -1));
  lua_pop(state, 1);
  if (owner && owner->_interrupt && owner->_interrupt->load(std::memory_order_relaxed)) {
    // The place of the interrupted line, as Lua's own run-time errors give it.
    if (lua_getinfo(state, "Sl", debug) && debug->currentline > 0) {
      lua_pushfstring(state, "%s:%d: interrupted", debug->short_src, debug->currentline);
    } else {
      lua_pushstring(state, "interrupted");
    }
    lua_error(state);
  }
}

// Pushes exactly one value in every case, which the argument counts given to lua_pcall depend on.
// The character kinds go as numbers, so 'A' arrives in Lua as 65 and not as text.
void Lua::pushValue(lua_State* state, const Variant& value) {
  if (pushFunctionArg<float>(state, value, &lua_pushnumber) ||
      pushFunctionArg<double>(state, value, &lua_pushnumber) ||
      pushFunctionArg<int>(state, value, &pushInteger) ||
      pushFunctionArg<unsigned int>(state, value, &pushInteger) ||
      pushFunctionArg<char>(state, value, &pushInteger) ||
      pushFunctionArg<unsigned char>(state, value, &pushInteger) ||
      pushFunctionArg<short>(state, value, &pushInteger) ||
      pushFunctionArg<unsigned short>(state, value, &pushInteger) ||
      pushFunctionArg<long>(state, value, &pushInteger) ||
      pushFunctionArg<unsigned long>(state, value, &pushInteger) ||
      pushFunctionArg<signed char>(state, value, &pushInteger) ||
      pushFunctionArg<bool>(state, value, &pushBoolean) || pushText(state, value)) {
    return;
  }
  bool ok = false;
  const std::string text = value.toString(&ok);
  if (ok) {
    pushText(state, string_wrapper(text));
  } else {
    lua_pushnumber(state, 0);
  }
}

Lua::Variant Lua::toVariant(lua_State* state, int index) {
  switch (lua_type(state, index)) {
  case LUA_TNUMBER:
    return Variant::fromDouble(lua_tonumber(state, index));
  case LUA_TBOOLEAN:
    return Variant::fromBool(lua_toboolean(state, index) != 0);
  case LUA_TSTRING: {
    // lua_isnumber also accepts strings that read as numbers, so "12" becomes 12.0 while "abc"
    // falls through to the text branch.
    if (lua_isnumber(state, index)) {
      return Variant::fromDouble(lua_tonumber(state, index));
    }
    std::size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return Variant::fromStdString(std::string(text, length));
  }
  default:
    return Variant();
  }
}

// lua_tolstring changes a number in its stack slot into a string, which does no harm to a message
// about to be popped. Other types, such as the table from error({}), are only named.
std::string Lua::errorText(lua_State* state, int index) {
  const int type = lua_type(state, index);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) {
    std::size_t length = 0;
    const char* text = lua_tolstring(state, index, &length);
    return std::string(text, length);
  }
  return std::string("(error object is a ") + lua_typename(state, type) + " value)";
}

void Lua::throwTop(int status) {
  // The text is copied before the pop, since Lua may free the string once it is off the stack.
  const std::string message = errorText(_state, -1);
  lua_pop(_state, 1);
  throw Exception(status, message);
}

} // namespace lua
} // namespace tyk
