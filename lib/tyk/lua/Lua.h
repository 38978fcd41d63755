#ifndef TYK_LUA_LUA_H
#define TYK_LUA_LUA_H

#include <atomic>
#include <string>

#include <lua.hpp>

#include "tyk/core/List.h"
#include "tyk/core/variant/Variant.h"
#include "tyk/lua/Exception.h"

namespace tyk {
namespace lua {

/// One Lua state (LuaJIT, Lua 5.1 interface) and the few operations a script host needs: build the
/// state, compile and run a chunk, call a global function with values, register a C closure.
/// Values cross the border by the push and result tables of pushValue and toVariant.
class Lua {
public:
  typedef tyk::core::variant::Variant Variant;
  typedef tyk::core::List<Variant> ValueList;

  Lua();
  virtual ~Lua();
  Lua(const Lua&) = delete;
  Lua& operator=(const Lua&) = delete;

  /// Closes the current state, if any, and opens a new one with the standard libraries. The JIT
  /// mode and the interrupt flag set before carry over to the new state.
  void createState();
  /// Compiles the text as one chunk (its chunk name is the text itself) and leaves it on the stack.
  /// Throws Exception with Lua's status and message when it does not compile.
  void loadScript(const std::string& chunk);
  /// Calls the value on top of the stack without arguments, keeping all results. Throws Exception
  /// with Lua's status and message when the call fails.
  void runScript();
  /// Calls the global `name` with the arguments (pushed by the push table) and `results` results.
  /// The results, in Lua's order, converted by the result table. On failure: throws Exception when
  /// `throwOnError`, else answers an empty list.
  ValueList callLuaFunction(const std::string& name, const ValueList& arguments, int results,
                            bool throwOnError);
  /// The same with the arguments and results in arrays, for calls in every cycle: `results`
  /// values are stored (missing ones empty); answers false after a failure without throw.
  bool callLuaFunction(const char* name, const Variant* arguments, int count, Variant* results,
                       int resultCount, bool throwOnError);
  /// Stores a C closure of `function`, with `pointer` as its one (light userdata) upvalue, as the
  /// global `name`.
  void registerCFunction(lua_CFunction function, const char* name, void* pointer);

  /// Switches LuaJIT's compiler on or off, now and for every later state.
  void setJitEnabled(bool enabled);
  /// While `*flag` is true, running Lua code stops at its next check (every few thousand
  /// instructions of interpreted code) with a run-time error "interrupted". Null: no checks.
  void setInterruptFlag(const std::atomic<bool>* flag);

  /// Null until createState.
  lua_State* state() const { return _state; }

  /// Pushes one value by the push table: numbers for floats, doubles and integers, a boolean, a
  /// string for text, else the value's text form, else the number 0.
  static void pushValue(lua_State* state, const Variant& value);
  /// The value at `index` by the result table: a number or a numeric string gives a double, a
  /// boolean a bool, another string the text, anything else the empty value.
  static Variant toVariant(lua_State* state, int index);
  /// The error object at `index` as text; one that is neither a string nor a number is described
  /// as "(error object is a <type> value)".
  static std::string errorText(lua_State* state, int index);

  /// Pushes the payload when `value` holds exactly kind T, converted to the push function's
  /// argument type; answers whether it did.
  template <class T, class Arg>
  static bool pushFunctionArg(lua_State* state, const Variant& value, void (*push)(lua_State*, Arg)) {
    bool ok = false;
    const T payload = value.get<T>(&ok);
    if (!ok) {
      return false;
    }
    push(state, static_cast<Arg>(payload));
    return true;
  }

private:
  /// Pops the error message on top of the stack and throws it with `status`.
  [[noreturn]] void throwTop(int status);
  void applyMode();
  static void interruptHook(lua_State* state, lua_Debug* debug);

  lua_State* _state = nullptr;
  bool _jit = true;
  const std::atomic<bool>* _interrupt = nullptr;
};

} // namespace lua
} // namespace tyk

#endif
