#include "LuaScript.h"

#include <algorithm>
#include <cstring>

namespace kavrik {
namespace units {
namespace custom {

namespace {

/// LuaJIT's LUA_IDSIZE: the size of a chunk name's buffer, with its terminating NUL.
const std::size_t idSize = 60;
/// Lines of the chunk between the end of the global part and the first line of the step part:
/// the empty line, the function head, twenty initialisations and another empty line.
const long linesBeforeStep = 24;

long countLineFeeds(const std::string& text) {
  return static_cast<long>(std::count(text.begin(), text.end(), '\n'));
}

/// Reads a line number of decimal digits only; false for anything else or a huge number.
bool readLine(const std::string& text, long& line) {
  if (text.empty() || text.size() > 9) {
    return false;
  }
  line = 0;
  for (char c : text) {
    if (c < '0' || c > '9') {
      return false;
    }
    line = line * 10 + (c - '0');
  }
  return true;
}

} // namespace

const char* const LuaScript::separator = "__SEPARATOR__";

bool LuaScript::decomposeScript(const std::string& script, std::string& globalPart, std::string& stepPart) {
  globalPart.clear();
  stepPart.clear();
  const std::size_t at = script.find(separator);
  if (at == std::string::npos) {
    return false;
  }
  globalPart = script.substr(0, at);
  stepPart = script.substr(at + std::strlen(separator));
  return true;
}

std::string LuaScript::chunk(const std::string& globalPart, const std::string& stepPart) {
  std::string text;
  text.reserve(globalPart.size() + stepPart.size() + 600);
  text += globalPart;
  text += "\n\nfunction step( ";
  for (int n = 1; n <= 20; ++n) {
    text += "in" + std::to_string(n) + (n < 20 ? ", " : " )\n");
  }
  for (int n = 1; n <= 20; ++n) {
    text += "\tout" + std::to_string(n) + " = 0;\n";
  }
  text += "\n";
  text += stepPart;
  text += "\n\n\treturn ";
  for (int n = 1; n <= 20; ++n) {
    text += "out" + std::to_string(n) + (n < 20 ? ", " : ";\n");
  }
  text += "end;";
  return text;
}

std::string LuaScript::chunkName(const std::string& source) {
  // A chunk's source is a C string to Lua: it ends at the first NUL.
  const std::string text = source.substr(0, source.find('\0'));
  if (!text.empty() && text[0] == '=') {
    return text.substr(1, idSize - 1);
  }
  if (!text.empty() && text[0] == '@') {
    const std::string file = text.substr(1);
    if (file.size() >= idSize) {
      return "..." + file.substr(file.size() - (idSize - 4));
    }
    return file;
  }
  std::size_t length = 0;
  while (length < idSize - 12 && length < text.size() && static_cast<unsigned char>(text[length]) >= ' ') {
    ++length;
  }
  if (length < text.size()) {
    return "[string \"" + text.substr(0, std::min(length, idSize - 15)) + "...\"]";
  }
  return "[string \"" + text + "\"]";
}

bool LuaScript::describeError(int status, const std::string& message, const std::string& chunkName,
                              const std::string& script, std::string& text) {
  switch (status) {
  case 2:
    text = "Runtime error in Lua ";
    break;
  case 3:
    text = "Syntax error in Lua ";
    break;
  case 4:
    text = "Memory allocation error in Lua ";
    break;
  default:
    text.clear();
    return false;
  }
  const std::string prefix = chunkName + ":";
  if (message.compare(0, prefix.size(), prefix) == 0) {
    const std::size_t second = message.find(':', prefix.size());
    long line = 0;
    if (second != std::string::npos &&
        readLine(message.substr(prefix.size(), second - prefix.size()), line)) {
      const std::string rest = message.substr(second + 1);
      std::string globalPart;
      std::string stepPart;
      decomposeScript(script, globalPart, stepPart);
      const long g = countLineFeeds(globalPart);
      if (line <= g + 3) {
        text += "global variables:";
        if (line <= g + 1) {
          text += " Line " + std::to_string(line) + ":";
        }
        text += rest;
        return true;
      }
      const long b = countLineFeeds(stepPart);
      const long h = line - linesBeforeStep - g;
      if (h > 0 && h <= b + 4) {
        text += "step function:";
        if (h <= b + 1) {
          text += " Line " + std::to_string(h) + ":";
        }
        text += rest;
        return true;
      }
    }
  }
  text += "script: " + message;
  return true;
}

} // namespace custom
} // namespace units
} // namespace kavrik
