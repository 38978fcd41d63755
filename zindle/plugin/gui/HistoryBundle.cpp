/*
 * Collects named, shared buffers in eight separate lists, a history list and a property list for
 * each of four kinds of variable. The public adders and getters only choose a list; store and
 * lookUp do the work, and both search through find. One name can therefore stand in several lists
 * at once, but at most once in each.
 */
#include "plugin/gui/HistoryBundle.h"

namespace plugin {
namespace gui {

namespace {

/// True when the stored name reads the same as the given one. Names come from C strings and hold no
/// NUL of their own, so the walk ends at the first difference or at both terminators.
bool sameName(const std::string& stored, const char* name) {
  // Checking for a difference before the end keeps both pointers in bounds: stored "abc" against
  // "ab" stops at the third character, 'c' against NUL, and never reads past the shorter name.
  for (const char* s = stored.c_str();; ++s, ++name) {
    if (*s != *name) {
      return false;
    }
    if (!*s) {
      return true;
    }
  }
}

// The return type follows the list's constness, so store gets an entry it can change and lookUp a
// read-only one. The pointer goes stale once the list grows or is cleared.
template <class List> auto find(List& list, const char* name) -> decltype(&*list.begin()) {
  for (auto& entry : list) {
    if (sameName(entry.name, name)) {
      return &entry;
    }
  }
  return nullptr;
}

// Null can mean a null name, an unknown name or an entry stored with a null buffer. The raw
// pointer shares no ownership: it holds only while the bundle or another shared pointer keeps the
// buffer.
template <class List> auto lookUp(const List& list, const char* name) -> decltype(list.front().buffer.get()) {
  if (!name) {
    return nullptr;
  }
  const auto* entry = find(list, name);
  return entry ? entry->buffer.get() : nullptr;
}

// The buffer type is taken from the list and not deduced from the argument, so a property buffer
// passed for a history list does not compile.
template <class List>
void store(List& list, const char* name, const decltype(List::value_type::buffer)& buffer) {
  if (!name) {
    return;
  }
  // Replacing in place keeps names unique, which find relies on when it stops at the first match:
  // adding "x" with buffer A and then with B leaves one entry holding B.
  if (auto* entry = find(list, name)) {
    entry->buffer = buffer;
  } else {
    list.push_back(typename List::value_type{name, buffer});
  }
}

} // namespace

HistoryBundle::~HistoryBundle() = default;

// A new list must be added both here and in empty(). UnitDelegate::flush skips the update when
// empty() is true, and a list not cleared here would be delivered again at the next flush.
void HistoryBundle::clear() {
  _inputHistories.clear();
  _inputProperties.clear();
  _outputHistories.clear();
  _outputProperties.clear();
  _stateVariableHistories.clear();
  _stateVariableProperties.clear();
  _configVariableHistories.clear();
  _configVariableProperties.clear();
}

bool HistoryBundle::empty() const {
  return _inputHistories.empty() && _inputProperties.empty() && _outputHistories.empty() &&
         _outputProperties.empty() && _stateVariableHistories.empty() && _stateVariableProperties.empty() &&
         _configVariableHistories.empty() && _configVariableProperties.empty();
}

VariableHistoryBuffer* HistoryBundle::getInputHistory(const char* name) const {
  return lookUp(_inputHistories, name);
}

PropertyBuffer* HistoryBundle::getInputProperty(const char* name) const {
  return lookUp(_inputProperties, name);
}

VariableHistoryBuffer* HistoryBundle::getOutputHistory(const char* name) const {
  return lookUp(_outputHistories, name);
}

PropertyBuffer* HistoryBundle::getOutputProperty(const char* name) const {
  return lookUp(_outputProperties, name);
}

VariableHistoryBuffer* HistoryBundle::getStateVariableHistory(const char* name) const {
  return lookUp(_stateVariableHistories, name);
}

PropertyBuffer* HistoryBundle::getStateVariableProperty(const char* name) const {
  return lookUp(_stateVariableProperties, name);
}

VariableHistoryBuffer* HistoryBundle::getConfigVariableHistory(const char* name) const {
  return lookUp(_configVariableHistories, name);
}

PropertyBuffer* HistoryBundle::getConfigVariableProperty(const char* name) const {
  return lookUp(_configVariableProperties, name);
}

void HistoryBundle::addInputHistory(const char* name, boost::shared_ptr<VariableHistoryBuffer> history) {
  store(_inputHistories, name, history);
}

void HistoryBundle::addInputPropertyHistory(const char* name, boost::shared_ptr<PropertyBuffer> properties) {
  store(_inputProperties, name, properties);
}

void HistoryBundle::addOutputHistory(const char* name, boost::shared_ptr<VariableHistoryBuffer> history) {
  store(_outputHistories, name, history);
}

void HistoryBundle::addOutputPropertyHistory(const char* name, boost::shared_ptr<PropertyBuffer> properties) {
  store(_outputProperties, name, properties);
}

void HistoryBundle::addStateVariableHistory(const char* name,
                                            boost::shared_ptr<VariableHistoryBuffer> history) {
  store(_stateVariableHistories, name, history);
}

void HistoryBundle::addStateVariablePropertyHistory(const char* name,
                                                    boost::shared_ptr<PropertyBuffer> properties) {
  store(_stateVariableProperties, name, properties);
}

void HistoryBundle::addConfigVariableHistory(const char* name,
                                             boost::shared_ptr<VariableHistoryBuffer> history) {
  store(_configVariableHistories, name, history);
}

void HistoryBundle::addConfigVariablePropertyHistory(const char* name,
                                                     boost::shared_ptr<PropertyBuffer> properties) {
  store(_configVariableProperties, name, properties);
}

} // namespace gui
} // namespace plugin
