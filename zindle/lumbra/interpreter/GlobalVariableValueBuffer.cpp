#include "lumbra/interpreter/GlobalVariableValueBuffer.h"

#include <ostream>

#include "lumbra/interpreter/ConsoleLock.h"
#include "morlin/sim/session/VariableSession.h"

namespace lumbra {
namespace interpreter {

using tyk::core::variant::Variant;

namespace {

/// Appends the text with every line break written as "\n".
void appendEscaped(std::string& line, const std::string& text) {
  std::string::size_type from = 0;
  for (std::string::size_type at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    line.append(text, from, at - from);
    line += "\\n";
    from = at + 1;
  }
  line.append(text, from, std::string::npos);
}

void appendLine(std::string& text, const std::string& name, const Variant& value) {
  text += "## ";
  appendEscaped(text, name);
  text += ";;";
  appendEscaped(text, value.toString());
  text += " ##\n";
}

} // namespace

GlobalVariableValueBuffer::GlobalVariableValueBuffer(const morlin::model::ProjectPtr& project) {
  for (auto it = project->getGlobalVariablesBegin(); it != project->getGlobalVariablesEnd(); ++it) {
    const morlin::model::GlobalVariablePtr& variable = morlin::model::Project::globalVariableFromIterator(it);
    insert(variable->getVarName(), Variant());
    _variables.push_back(variable);
    const morlin::observer::Observable* observable = variable.get();
    _slots[observable] = Slot{variable.get(), variable->read(), std::string(), nullptr};
  }
  for (const morlin::model::GlobalVariablePtr& variable : _variables) {
    variable->registerObserver(morlin::observer::VALUE_HISTORY, this);
  }
}

GlobalVariableValueBuffer::~GlobalVariableValueBuffer() {
  // Ended here, before the map goes, so that no poll on another thread reaches a half-gone buffer.
  for (const morlin::model::GlobalVariablePtr& variable : _variables) {
    variable->deregisterObserver(morlin::observer::VALUE_HISTORY, this);
  }
}

Variant& GlobalVariableValueBuffer::entryOf(Slot& slot) {
  // The non-const begin() detaches a shared copy, which moves every entry.
  if (&*begin() != _firstEntry) {
    for (auto& other : _slots) {
      other.second.entry = nullptr;
    }
  }
  const std::string& name = slot.variable->getVarName();
  if (!slot.entry || slot.name != name) {
    slot.name = name;
    slot.entry = &(*this)[name];
  }
  // Taken after a possible insertion, which may have put a new first entry before the others.
  _firstEntry = &*begin();
  return *slot.entry;
}

void GlobalVariableValueBuffer::on_notify(const morlin::observer::DataRole& role,
                                          const morlin::observer::Observable* source, const Variant& value) {
  if (role != morlin::observer::VALUE_HISTORY) {
    return;
  }
  // Only the observed global variables reach the buffer.
  const auto slot = _slots.find(source);
  if (slot == _slots.end()) {
    return;
  }
  bool ok = false;
  const auto history = value.get<morlin::sim::session::VariableSession::History>(&ok);
  // A history without values carries property changes only.
  if (!ok || !history.first || history.first->empty()) {
    return;
  }
  const Variant& newest = history.first->last();
  if (newest == slot->second.start) {
    return;
  }
  entryOf(slot->second) = newest;
}

void GlobalVariableValueBuffer::output(std::ostream& stream, bool clear) {
  std::string text;
  for (iterator it = begin(); it != end(); ++it) {
    if (clear && it->second.isEmpty()) {
      continue;
    }
    appendLine(text, it->first, it->second);
    if (clear) {
      it->second = Variant();
    }
  }
  if (!text.empty()) {
    ConsoleLock::write(stream, text);
  }
}

std::string GlobalVariableValueBuffer::toString() const {
  std::string text;
  for (const_iterator it = begin(); it != end(); ++it) {
    appendLine(text, it->first, it->second);
  }
  return text;
}

std::string GlobalVariableValueBuffer::formatLine(const std::string& name, const Variant& value) {
  std::string line;
  appendLine(line, name, value);
  line.pop_back();
  return line;
}

std::ostream& operator<<(std::ostream& stream, GlobalVariableValueBuffer& buffer) {
  buffer.output(stream, true);
  return stream;
}

} // namespace interpreter
} // namespace lumbra
