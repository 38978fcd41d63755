#ifndef KAVRIK_UNITS_CUSTOM_LUASCRIPT_H
#define KAVRIK_UNITS_CUSTOM_LUASCRIPT_H

#include <string>

namespace kavrik {
namespace units {
namespace custom {

/// The script text of the Lua block (global part, "__SEPARATOR__", step part), the chunk made
/// from it, and the mapping of Lua's error places back to the user's two parts.
class LuaScript {
public:
  static const char* const separator;

  /// Splits at the first separator. False, with both parts empty, when there is none.
  static bool decomposeScript(const std::string& script, std::string& globalPart, std::string& stepPart);
  /// The chunk: the global part, the function `step` of in1 … in20 whose body sets out1 … out20 to
  /// 0, runs the step part and returns out1 … out20.
  static std::string chunk(const std::string& globalPart, const std::string& stepPart);
  /// The name Lua gives a chunk loaded from `source` in its messages (`[string "…"]` for a chunk
  /// loaded from a text), as LuaJIT shortens it.
  static std::string chunkName(const std::string& source);

  /// The text of a Lua error for the user: the kind by the status (2 run-time, 3 syntax, 4
  /// memory), then the place in the script's global or step part when the message starts with
  /// the chunk's name and a line that falls in one of them, else "script: " and the message.
  /// False for any other status: such an error is not reported.
  static bool describeError(int status, const std::string& message, const std::string& chunkName,
                            const std::string& script, std::string& text);
};

} // namespace custom
} // namespace units
} // namespace kavrik

#endif
