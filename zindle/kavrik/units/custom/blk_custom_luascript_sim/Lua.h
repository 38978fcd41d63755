#ifndef KAVRIK_UNITS_CUSTOM_LUA_H
#define KAVRIK_UNITS_CUSTOM_LUA_H

#include <string>

#include "kavrik/units/custom/ScriptPorts.h"
#include "plugin/simulation/Unit.h"
#include "tyk/core/variant/Id.h"
#include "tyk/lua/Lua.h"

namespace kavrik {
namespace units {
namespace custom {

/// The Lua script block: runs the global part of its script once per Lua state and the step part
/// as the function `step` of in1 … in20 every cycle, writing its twenty results to out1 … out20.
/// `print` writes to "luaOutput"; a Lua error ends the run with a PluginException naming the
/// script part and line.
class Lua : public plugin::simulation::Unit, public tyk::lua::Lua {
public:
  typedef tyk::core::variant::Variant Variant;
  typedef tyk::lua::Lua::ValueList ValueList;

  explicit Lua(plugin::simulation::UnitDelegate& delegate);
  ~Lua() override;

  void start() override;
  void stop() override;
  void step() override;

  /// Writes one "luaOutput" value: "Lua output: " and the texts of the arguments on the stack.
  void print(lua_State* state);

private:
  /// Reads "script", builds the chunk from it, then loads and runs it. Answers whether the text
  /// had a separator.
  bool updateLuaScript();
  /// A new state with `print`, the stored chunk loaded and run.
  void loadAndRunScript();
  /// The load message: success, or the note that the text has no separator.
  void reportLoaded(bool hadSeparator);
  /// Lets running Lua code stop when the run is terminated (interpreted code only: LuaJIT runs no
  /// hooks inside compiled code).
  void followRunInterruption();
  /// Turns a Lua error into a PluginException naming the place; nothing for other statuses.
  void throwPluginException(const tyk::lua::Exception& error);

  static int c_print(lua_State* state);

  bool _jit = false;
  std::string _chunk;
  tyk::core::variant::Id _ids[20];
  ScriptPorts _ports;
  plugin::simulation::BoundVariable _usejit{plugin::simulation::INPUT_VARIABLE, "usejit"};
  plugin::simulation::BoundVariable _deterministic{plugin::simulation::INPUT_VARIABLE, "deterministic"};
  plugin::simulation::BoundVariable _script{plugin::simulation::INPUT_VARIABLE, "script"};
  plugin::simulation::BoundVariable _scriptChanged{plugin::simulation::STATE_VARIABLE, "scriptChanged"};
  plugin::simulation::BoundVariable _luaOutput{plugin::simulation::STATE_VARIABLE, "luaOutput"};
  /// The values of one call of `step`, kept so that a step makes no new empty values.
  Variant _arguments[20];
  Variant _results[20];
};

} // namespace custom
} // namespace units
} // namespace kavrik

#endif
