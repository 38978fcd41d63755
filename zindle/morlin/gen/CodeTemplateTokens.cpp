// The token language of template code: placeholders in C comments that name a unit's inputs,
// outputs, state and types, and the configuration values of a "Modbus Communication" device.
#include <algorithm>
#include <string>
#include <vector>

#include "morlin/device/model/DeviceInstance.h"
#include "morlin/device/model/DeviceType.h"
#include "morlin/gen/CodeTemplate.h"
#include "morlin/gen/session/CodegenSession.h"
#include "morlin/model/Project.h"
#include "tessil/Log.h"

namespace morlin {

namespace {

// Most levels of replacement text scanned again inside replacement text, and most replacements
// made inside replacement text in one call: templates whose tokens reproduce themselves end.
const std::size_t MaxRescanDepth = 8;
const std::size_t MaxRescanReplacements = 4096;
// Most variables resolved in one token; values that hold variables again end there.
const std::size_t MaxVariablesPerToken = 256;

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

// The text still to scan, kept reversed so that taking from its front and putting replacement
// text in front of it cost only the characters moved.
class Remaining {
public:
  explicit Remaining(const std::string& text) : _rev(text.rbegin(), text.rend()) {}

  std::size_t size() const { return _rev.size(); }
  char at(std::size_t offset) const { return _rev[_rev.size() - 1 - offset]; }

  /// The forward offset of the next two-character pattern at or after `from`.
  std::size_t find(const char* pattern, std::size_t from) const {
    if (_rev.size() < from + 2) {
      return std::string::npos;
    }
    const char reversed[] = {pattern[1], pattern[0], 0};
    const std::size_t index = _rev.rfind(reversed, _rev.size() - 2 - from);
    return index == std::string::npos ? std::string::npos : _rev.size() - 2 - index;
  }

  std::string substr(std::size_t offset, std::size_t length) const {
    length = std::min(length, _rev.size() - offset);
    return std::string(_rev.rbegin() + static_cast<std::ptrdiff_t>(offset),
                       _rev.rbegin() + static_cast<std::ptrdiff_t>(offset + length));
  }

  void moveTo(std::string& out, std::size_t length) {
    length = std::min(length, _rev.size());
    out.append(_rev.rbegin(), _rev.rbegin() + static_cast<std::ptrdiff_t>(length));
    _rev.resize(_rev.size() - length);
  }
  void drop(std::size_t length) { _rev.resize(_rev.size() - std::min(length, _rev.size())); }
  void erase(std::size_t offset) { _rev.erase(_rev.size() - 1 - offset, 1); }
  void prepend(const std::string& text) { _rev.append(text.rbegin(), text.rend()); }

private:
  std::string _rev;
};

bool containsVariable(const std::string& text) {
  return text.find("$in") != std::string::npos || text.find("$out") != std::string::npos ||
         text.find("$state") != std::string::npos;
}

bool resolveVariable(const std::string& kind, const std::string& argument,
                     const gen::session::CodegenSession& session, std::string* value) {
  const gen::session::CodegenSession::ReplacementMap& map = session.replacementMap();
  if (session.isCodeTemplateInlined()) {
    const auto entry = map.find(kind == "state" ? std::string("state") : argument);
    if (entry == map.end()) {
      return false;
    }
    if (kind == "state") {
      *value = entry->second.expression + "." + argument;
    } else if (kind == "in" || kind == "out") {
      *value = entry->second.expression;
    } else if (kind == "type") {
      *value = entry->second.typeName;
    } else {
      return false;
    }
    return true;
  }
  if (kind == "state") {
    *value = "state->" + argument;
  } else if (kind == "in") {
    *value = argument;
  } else if (kind == "out") {
    *value = "*" + argument;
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
  std::size_t replaced = 0;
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
    if (++replaced >= MaxVariablesPerToken) {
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
  Remaining rest(text);
  std::string out;
  out.reserve(text.size());
  // The remaining sizes at which the replacement texts being scanned again end, innermost last.
  std::vector<std::size_t> rescans;
  std::size_t rescanReplacements = 0;
  bool limited = false;
  for (;;) {
    const std::size_t opener = rest.find("/*", 0);
    if (opener == std::string::npos) {
      rest.moveTo(out, rest.size());
      break;
    }
    if (opener > 0 && rest.at(opener - 1) == '\\') {
      // An escaped comment stays as literal text without its backslash.
      rest.moveTo(out, opener - 1);
      rest.drop(1);
      rest.moveTo(out, 2);
      continue;
    }
    rest.moveTo(out, opener);
    while (!rescans.empty() && rest.size() <= rescans.back()) {
      rescans.pop_back();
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
      rest.moveTo(out, rest.size());
      break;
    }
    if (ordinary) {
      rest.moveTo(out, closer + 2);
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
    if (!rescans.empty() &&
        (rescans.size() >= MaxRescanDepth || ++rescanReplacements > MaxRescanReplacements)) {
      // Replacement text inside replacement text: written as it is, no longer scanned.
      limited = true;
      out += token;
      continue;
    }
    rescans.push_back(rest.size());
    rest.prepend(token);
  }
  if (limited) {
    warn("A code template's tokens keep producing tokens; the replacement text was not scanned any further.");
  }
  return out;
}

} // namespace morlin
