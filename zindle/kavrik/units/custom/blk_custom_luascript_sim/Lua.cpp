/*
 * Runs the script in a Lua state. The text is made into a chunk when the unit is built or a script
 * change is flagged, and that stored chunk is loaded into a new state whenever one is needed. A
 * step gathers the inputs, applies changed settings and then calls the Lua function `step`, unless
 * nothing changed and the deterministic flag is set. Lua errors from loading and calling go
 * through throwPluginException.
 */
#include "Lua.h"

#include "LuaScript.h"
#include "plugin/simulation/PluginException.h"
#include "plugin/simulation/RunInterruption.h"

namespace kavrik {
namespace units {
namespace custom {

using tyk::core::variant::Id;
using tyk::core::variant::Variant;

namespace {

const char* const loadedText = "Lua successfully loaded the script.";
const char* const noSeparatorText = "Lua script has no separator.";

} // namespace

Lua::Lua(plugin::simulation::UnitDelegate& delegate)
    : plugin::simulation::Unit(delegate, plugin::simulation::UnitBehavior_t(1)) {
  for (Id& id : _ids) {
    id = Id::null;
  }
  _jit = readInput("usejit").toBool();
  setJitEnabled(_jit);
  followRunInterruption();
  try {
    // updateLuaScript throws on a Lua error, so the load message is written just for a script that
    // was loaded and run.
    reportLoaded(updateLuaScript());
  } catch (const tyk::lua::Exception& error) {
    throwPluginException(error);
  }
}

Lua::~Lua() {}

void Lua::start() {
  // Forgets the ids of earlier inputs, so that an input with a non-null id counts as changed in
  // the next step.
  for (Id& id : _ids) {
    id = Id::null;
  }
  writeStateVariable("running", Variant::fromBool(true));
  followRunInterruption();
  try {
    // Uses the chunk built earlier without reading "script" again; the new state drops Lua globals
    // left from before.
    loadAndRunScript();
  } catch (const tyk::lua::Exception& error) {
    throwPluginException(error);
  }
}

void Lua::stop() { writeStateVariable("running", Variant::fromBool(false)); }

void Lua::step() {
  bool changed = false;
  // The loop does not stop at the first difference, since it also fills _arguments and the ids for
  // the next comparison.
  for (int i = 0; i < 20; ++i) {
    _arguments[i] = read(_ports.input(i));
    if (_arguments[i].id() != _ids[i]) {
      changed = true;
      _ids[i] = _arguments[i].id();
    }
  }
  const bool jit = read(_usejit).toBool();
  // Switching the setting rebuilds the state and so resets the script's globals; changed then
  // makes `step` run even in deterministic mode.
  if (jit != _jit) {
    _jit = jit;
    setJitEnabled(jit);
    try {
      loadAndRunScript();
      changed = true;
    } catch (const tyk::lua::Exception& error) {
      throwPluginException(error);
    }
  }
  if (read(_scriptChanged).toBool()) {
    // Cleared before loading, so that the request is used up even when loading throws.
    write(_scriptChanged, Variant::fromBool(false));
    try {
      reportLoaded(updateLuaScript());
      changed = true;
    } catch (const tyk::lua::Exception& error) {
      throwPluginException(error);
    }
  }
  const bool deterministic = read(_deterministic).toBool();
  if (!changed && deterministic) {
    return;
  }
  try {
    callLuaFunction("step", _arguments, 20, _results, 20, true);
  } catch (const tyk::lua::Exception& error) {
    throwPluginException(error);
    // Reached for a status that describeError does not report; the results of the failed call are
    // then not written.
    return;
  }
  for (int n = 0; n < 20; ++n) {
    write(_ports.output(n), _results[n]);
  }
}

void Lua::print(lua_State* state) {
  std::string text = "Lua output: ";
  const int count = lua_gettop(state);
  // Lua counts stack slots from 1. Values such as nil or tables are skipped and nothing is put
  // between the parts: print("a", 1) gives "Lua output: a1".
  for (int i = 1; i <= count; ++i) {
    const int type = lua_type(state, i);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
      std::size_t length = 0;
      const char* part = lua_tolstring(state, i, &length);
      text.append(part, length);
    }
  }
  write(_luaOutput, Variant::fromStdString(text));
  reportLine(text.c_str(), false);
}

void Lua::followRunInterruption() {
  plugin::simulation::RunInterruption* interruption = getRunInterruption();
  setInterruptFlag(interruption ? &interruption->flag() : nullptr);
}

bool Lua::updateLuaScript() {
  std::string globalPart;
  std::string stepPart;
  const bool hadSeparator = LuaScript::decomposeScript(read(_script).toString(), globalPart, stepPart);
  // Stored before loading, because throwPluginException derives the chunk name from _chunk to find
  // the place named in the message.
  _chunk = LuaScript::chunk(globalPart, stepPart);
  loadAndRunScript();
  return hadSeparator;
}

void Lua::loadAndRunScript() {
  createState();
  // Has to come before runScript, which already runs the global part, where print may be called.
  registerCFunction(&Lua::c_print, "print", this);
  loadScript(_chunk);
  runScript();
}

void Lua::reportLoaded(bool hadSeparator) {
  write(_luaOutput, Variant::fromStdString(hadSeparator ? loadedText : noSeparatorText));
}

void Lua::throwPluginException(const tyk::lua::Exception& error) {
  std::string text;
  if (LuaScript::describeError(error.luaErrorCode(), error.getMessage(), LuaScript::chunkName(_chunk),
                               read(_script).toString(), text)) {
    throw plugin::simulation::PluginException(text.c_str());
  }
}

int Lua::c_print(lua_State* state) {
  // The unit given to registerCFunction comes back as the first upvalue. Returning 0 tells Lua
  // that print has no results.
  Lua* unit = static_cast<Lua*>(lua_touserdata(state, lua_upvalueindex(1)));
  if (unit) {
    unit->print(state);
  }
  return 0;
}

} // namespace custom
} // namespace units
} // namespace kavrik
