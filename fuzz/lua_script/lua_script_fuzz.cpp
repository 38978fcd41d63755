// The Lua script block's text handling: a script text and a Lua message made from the bytes (cut at
// the first NUL; the first byte also picks the status). The script is split into its parts, the
// chunk built and compiled (not run) by LuaJIT, and the message mapped to the script's parts,
// plain and behind the chunk's own name, for every status.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "LuaScript.h"
#include "tyk/lua/Lua.h"

using kavrik::units::custom::LuaScript;

namespace {

const char* const kinds[] = {"Runtime error in Lua ", "Syntax error in Lua ",
                             "Memory allocation error in Lua "};

void check(bool condition) {
  if (!condition) {
    std::abort();
  }
}

tyk::lua::Lua& compiler() {
  static tyk::lua::Lua lua;
  static unsigned uses = 0;
  // A fresh state now and then, so that compiled chunks do not pile up.
  if (uses++ % 512 == 0) {
    lua.createState();
  }
  return lua;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = input.find('\0');
  const std::string script = input.substr(0, cut);
  const std::string message = cut == std::string::npos ? std::string() : input.substr(cut + 1);

  std::string globalPart;
  std::string stepPart;
  const bool separated = LuaScript::decomposeScript(script, globalPart, stepPart);
  check(separated || (globalPart.empty() && stepPart.empty()));
  const std::string chunk = LuaScript::chunk(globalPart, stepPart);
  const std::string name = LuaScript::chunkName(chunk);

  tyk::lua::Lua& lua = compiler();
  try {
    lua.loadScript(chunk);
    lua_settop(lua.state(), 0);
  } catch (const tyk::lua::Exception& e) {
    check(e.luaErrorCode() == LUA_ERRSYNTAX || e.luaErrorCode() == LUA_ERRMEM);
    // Every place LuaJIT reports in the chunk starts with the chunk's name; a text that starts
    // like bytecode (after a first line LuaJIT skips as "#…") is refused as a whole.
    check(e.luaErrorCode() != LUA_ERRSYNTAX || e.getMessage().compare(0, name.size(), name) == 0 ||
          e.getMessage() == "attempt to load chunk with wrong mode");
    std::string text;
    check(LuaScript::describeError(e.luaErrorCode(), e.getMessage(), name, script, text));
  }
  check(lua_gettop(lua.state()) == 0);

  for (int status = 0; status <= 6; ++status) {
    for (const std::string& m : {message, name + ":" + message}) {
      std::string text;
      const bool reported = LuaScript::describeError(status, m, name, script, text);
      check(reported == (status >= 2 && status <= 4));
      if (reported) {
        const std::string kind = kinds[status - 2];
        check(text.compare(0, kind.size(), kind) == 0);
      }
    }
  }
  return 0;
}
