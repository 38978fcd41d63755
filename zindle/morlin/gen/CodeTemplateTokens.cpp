// The token language of template code: placeholders in C comments that name a unit's inputs,
// outputs, state and types, and the configuration values of a "Modbus Communication" device.
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Project.h"
#include "morlin/sdf/gen/UnitCodeNames.h"
#include "tessil/Log.h"

namespace morlin {

namespace {

// Replacement text is scanned again for tokens. So that tokens that reproduce themselves end, the
// rescans have limits: levels of replacement text inside replacement text, and the replacements
// made and characters put back for scanning inside replacement text in one call.
const std::size_t MaxRescanDepth = 8;
const std::size_t MaxRescanReplacements = 4096;
const std::size_t RescanAllowance = 64 * 1024;
// Values that hold variables again are searched again at most this often within one token, and
// not once the token's text has grown past the allowance.
const std::size_t MaxVariableRescans = 8;

void warn(const std::string& text) { tessil::Log::singleton() << tessil::Log::Warning << text << '\n'; }

void warnUnknown(const std::string& token) {
  warn("Unknown token \"" + token + "\" found in code template. Replaced token by an empty string.");
}

bool isCIdentifier(const std::string& text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) {
    return false;
  }
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

bool isIntegerLiteral(const std::string& text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return std::all_of(text.begin() + 2, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
  }
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

void replaceAll(std::string& text, const std::string& fixed, const std::string& value) {
  std::string::size_type at = text.find(fixed);
  if (at == std::string::npos) {
    return;
  }
  std::string result;
  std::string::size_type copied = 0;
  for (; at != std::string::npos; at = text.find(fixed, copied)) {
    result.append(text, copied, at - copied);
    result += value;
    copied = at + fixed.size();
  }
  result.append(text, copied, std::string::npos);
  text.swap(result);
}

void replaceDeviceValues(std::string& text, const model::Project& project) {
  for (auto it = project.getDeviceInstancesBeginInOrder(); it != project.getDeviceInstancesEndInOrder();
       ++it) {
    const auto& instance = model::Project::deviceInstanceFromIterator(it);
    if (!instance || !instance->deviceType() ||
        !(instance->deviceType()->getXmlId() == u"Modbus Communication")) {
      continue;
    }
    static const struct {
      const char* fixed;
      const char* variable;
    } values[] = {
        {"/* @=device[type=\"Modbus Communication\"].config[name=\"baudRate\"].value@ */ UART_BAUD_38400 /* "
         "@ */",
         "baudRate"},
        {"/* @=device[type=\"Modbus Communication\"].config[name=\"slaveId\"].value@ */ 0x01 /* @ */",
         "slaveId"},
    };
    for (const auto& entry : values) {
      if (text.find(entry.fixed) == std::string::npos) {
        continue;
      }
      const std::string value = instance->readConfigVariable(entry.variable).toString();
      // The value becomes C code: only a number or a name may take the default's place.
      if (!isIntegerLiteral(value) && !isCIdentifier(value)) {
        warn("The configuration variable \"" + std::string(entry.variable) + "\" of device \"" +
             instance->instanceName().toStdString() + "\" holds \"" + value +
             "\", which is neither an integer nor a C identifier; the code template keeps its default.");
        continue;
      }
      replaceAll(text, entry.fixed, value);
    }
    return;
  }
}

// The text being resolved, in one buffer: the finished text at the front, then a gap, then the
// text still to scan. Finishing text moves it from the front of the rest to the end of the front
// part; replacement text is put into the gap in front of the rest, so that it is scanned again.
// Both cost only the characters moved, and the whole resolution needs no second copy of the text.
class GapBuffer {
public:
  explicit GapBuffer(std::string&& text) : _buffer(std::move(text)) {}

  /// Size of the rest.
  std::size_t size() const { return _buffer.size() - _rest; }
  char at(std::size_t offset) const { return _buffer[_rest + offset]; }

  /// The offset in the rest of the next occurrence of the pattern at or after `from`.
  std::size_t find(const char* pattern, std::size_t from) const {
    const std::size_t at = _buffer.find(pattern, _rest + from);
    return at == std::string::npos ? at : at - _rest;
  }

  std::string substr(std::size_t offset, std::size_t length) const {
    return _buffer.substr(_rest + offset, length);
  }

  /// Moves the first `length` characters of the rest to the finished text.
  void finish(std::size_t length) {
    length = std::min(length, size());
    if (_done != _rest) {
      std::memmove(&_buffer[_done], &_buffer[_rest], length);
    }
    _done += length;
    _rest += length;
  }
  /// Appends text to the finished text.
  void finish(const std::string& text) {
    prepend(text);
    finish(text.size());
  }
  void drop(std::size_t length) { _rest += std::min(length, size()); }
  /// Deletes one character of the rest.
  void erase(std::size_t offset) {
    std::memmove(&_buffer[_rest + 1], &_buffer[_rest], offset);
    ++_rest;
  }
  void prepend(const std::string& text) {
    if (_rest - _done < text.size()) {
      // A gap of a quarter of the rest at least keeps the moves of the rest rare.
      const std::size_t grow = std::max(text.size() - (_rest - _done), size() / 4 + 64);
      _buffer.insert(_rest, grow, '\0');
      _rest += grow;
    }
    _rest -= text.size();
    text.copy(&_buffer[_rest], text.size());
  }

  /// The finished text, once the rest is empty.
  std::string take() {
    _buffer.resize(_done);
    return std::move(_buffer);
  }

private:
  std::string _buffer;
  std::size_t _done = 0;
  std::size_t _rest = 0;
};

bool containsVariable(const std::string& text) {
  return text.find("$in") != std::string::npos || text.find("$out") != std::string::npos ||
         text.find("$state") != std::string::npos;
}

// The C name of a unit's variable: the expanded unit type's, or a lone name's outside one.
std::string unitName(const std::map<std::string, std::string>* names, const std::string& argument) {
  if (names) {
    const auto found = names->find(argument);
    if (found != names->end()) {
      return found->second;
    }
  }
  return sdf::gen::loneUnitName(argument);
}

bool resolveVariable(const std::string& kind, const std::string& argument,
                     const gen::session::CodegenSession& session, std::string* value) {
  const gen::session::CodegenSession::ReplacementMap& map = session.replacementMap();
  const gen::session::CodegenSession::UnitNames* names = session.unitNames();
  if (session.isCodeTemplateInlined()) {
    if (kind == "state") {
      if (session.inlinedState().empty()) {
        return false;
      }
      *value = session.inlinedState() + "." + unitName(names ? &names->state : nullptr, argument);
      return true;
    }
    const auto entry = map.find(argument);
    if (entry == map.end()) {
      return false;
    }
    if (kind == "in" || kind == "out") {
      *value = entry->second.expression;
    } else if (kind == "type") {
      *value = entry->second.typeName;
    } else {
      return false;
    }
    return true;
  }
  // Members and parameters bear the C names of the unit description's names.
  if (kind == "state") {
    *value = "state->" + unitName(names ? &names->state : nullptr, argument);
  } else if (kind == "in") {
    *value = unitName(names ? &names->inputs : nullptr, argument);
  } else if (kind == "out") {
    *value = "*" + unitName(names ? &names->outputs : nullptr, argument);
  } else if (kind == "type") {
    const auto entry = map.find(argument);
    if (entry == map.end()) {
      return false;
    }
    *value = entry->second.typeName;
  } else {
    return false;
  }
  return true;
}

// Resolves the variables of one token's text; false for a malformed token.
bool resolveVariables(std::string& text, const gen::session::CodegenSession& session, bool* limited) {
  std::size_t at = 0;
  std::size_t rescans = 0;
  while ((at = text.find('$', at)) != std::string::npos) {
    const std::size_t open = text.find("(\"", at + 1);
    if (open == std::string::npos) {
      return false;
    }
    const std::size_t close = text.find("\")", open + 2);
    if (close == std::string::npos) {
      return false;
    }
    const std::string kind = text.substr(at + 1, open - at - 1);
    const std::string argument = text.substr(open + 2, close - open - 2);
    std::string value;
    if (!resolveVariable(kind, argument, session, &value)) {
      warnUnknown(text);
      value.clear();
    }
    text.replace(at, close + 2 - at, value);
    if (value.find('$') != std::string::npos &&
        (++rescans > MaxVariableRescans || text.size() > RescanAllowance)) {
      *limited = true;
      at += value.size();
    }
  }
  return true;
}

} // namespace

std::string CodeTemplate::replaceCodeTokens(std::string text, const gen::session::CodegenSession& session) {
  if (session.getProject()) {
    replaceDeviceValues(text, *session.getProject());
  }
  if (text.find("/*") == std::string::npos) {
    return text;
  }
  GapBuffer rest(std::move(text));
  // The remaining sizes at which the replacement texts being scanned again end, innermost last.
  std::vector<std::size_t> rescans;
  std::size_t rescanReplacements = 0;
  std::size_t rescanBudget = RescanAllowance;
  bool limited = false;
  for (;;) {
    const std::size_t opener = rest.find("/*", 0);
    if (opener == std::string::npos) {
      rest.finish(rest.size());
      break;
    }
    if (opener > 0 && rest.at(opener - 1) == '\\') {
      // An escaped comment stays as literal text without its backslash.
      rest.finish(opener - 1);
      rest.drop(1);
      rest.finish(2);
      continue;
    }
    rest.finish(opener);
    while (!rescans.empty() && rest.size() <= rescans.back()) {
      rescans.pop_back();
    }
    if (limited && !rescans.empty()) {
      // Past a limit, what is left of replacement text is written as it stands.
      rest.finish(rest.size() - rescans.front());
      rescans.clear();
      continue;
    }
    // Find the closer of the comment that starts at the front of `rest`.
    std::size_t from = 2;
    std::size_t closer = std::string::npos;
    bool ordinary = false;
    bool hasVariable = false;
    for (;;) {
      closer = rest.find("*/", from);
      if (closer == std::string::npos) {
        break;
      }
      const char before = rest.at(closer - 1);
      if (before == '\\') {
        rest.erase(closer - 1);
        from = closer + 1;
        continue;
      }
      if (before == '*') {
        break;
      }
      if (!hasVariable) {
        hasVariable = containsVariable(rest.substr(0, closer + 2));
      }
      if (!hasVariable) {
        ordinary = true;
        break;
      }
      from = closer + 2;
    }
    if (closer == std::string::npos) {
      warn("A code template contains a non-closed token expression!");
      rest.finish(rest.size());
      break;
    }
    if (ordinary) {
      rest.finish(closer + 2);
      continue;
    }
    const std::size_t length = closer + 2;
    const bool isLong = rest.at(closer - 2) == '/';
    std::string token;
    if (closer == 2) {
      // "/**/" on its own: the rest of the text is its text, cut at once at its own end.
      rest.drop(length);
      continue;
    }
    token = rest.substr(2, closer - 3);
    if (token.empty()) {
      rest.drop(length);
      warn("Empty token found in code template. Replaced token by an empty string.");
      continue;
    }
    if (isLong) {
      const std::size_t end = token.find("*/");
      if (end == std::string::npos) {
        rest.drop(length);
        warnUnknown(token);
        continue;
      }
      token.erase(end);
    }
    const std::string original = token;
    if (!resolveVariables(token, session, &limited)) {
      rest.drop(length);
      warnUnknown(original);
      continue;
    }
    rest.drop(length);
    if (token.empty()) {
      continue;
    }
    if (!rescans.empty()) {
      // Replacement text inside replacement text: past a limit, written as it is, no longer scanned.
      if (rescans.size() >= MaxRescanDepth || ++rescanReplacements > MaxRescanReplacements ||
          token.size() > rescanBudget) {
        limited = true;
        rest.finish(token);
        continue;
      }
      rescanBudget -= token.size();
    }
    rescans.push_back(rest.size());
    rest.prepend(token);
  }
  if (limited) {
    warn("A code template's tokens keep producing tokens; the replacement text was not scanned any further.");
  }
  return rest.take();
}

} // namespace morlin
