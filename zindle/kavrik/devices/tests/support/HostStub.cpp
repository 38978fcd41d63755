/*
 * Keeps variable values per set in memory and plays the host a device talks to during a test.
 * Device writes arrive through store, which also counts them, while the test seeds values through
 * set; both fill the same maps that get reads. Posts and connection reports queue up until the
 * test takes them. One non-recursive mutex guards this state, so a method holding it must not call
 * another that locks.
 */
#include "HostStub.h"

namespace devicetest {

void HostStub::set(Set set, const std::string& name, const Variant& value) {
  std::lock_guard<std::mutex> lock(_mutex);
  // Leaves the write count alone, so writes() reports only what came through store.
  _values[set][name] = value;
}

HostStub::Variant HostStub::get(Set set, const std::string& name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto it = _values[set].find(name);
  // A miss adds its empty value to _unset rather than _values, so reading an unknown name does not
  // make has, names or hasInput report it.
  return it != _values[set].end() ? it->second : _unset[set][name];
}

bool HostStub::has(Set set, const std::string& name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _values[set].count(name) != 0;
}

std::vector<std::string> HostStub::names(Set set) const {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<std::string> out;
  for (const auto& entry : _values[set]) {
    out.push_back(entry.first);
  }
  return out;
}

int HostStub::writes(Set set, const std::string& name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto it = _writes[set].find(name);
  return it == _writes[set].end() ? 0 : it->second;
}

std::vector<std::pair<int, HostStub::Variant>> HostStub::takeMessages() {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<std::pair<int, Variant>> out;
  // Swapping with an empty vector hands over the queue and clears it in one step under the lock.
  // The notices of the same posts stay until takeNotices.
  out.swap(_messages);
  return out;
}

int HostStub::connectedCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _connected;
}

int HostStub::disconnectedCount() const {
  std::lock_guard<std::mutex> lock(_mutex);
  return _disconnected;
}

void HostStub::connected() {
  std::lock_guard<std::mutex> lock(_mutex);
  ++_connected;
  // Runs on the reporting thread, so the id is the caller's.
  _notices.push_back(Notice{Notice::Connected, 0, Variant(), std::this_thread::get_id()});
}

void HostStub::disconnected() {
  std::lock_guard<std::mutex> lock(_mutex);
  ++_disconnected;
  _notices.push_back(Notice{Notice::Disconnected, 0, Variant(), std::this_thread::get_id()});
}

void HostStub::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
  std::lock_guard<std::mutex> lock(_mutex);
  _messages.emplace_back(int(role), value);
  _notices.push_back(Notice{Notice::Post, int(role), value, std::this_thread::get_id()});
}

std::vector<HostStub::Notice> HostStub::takeNotices() {
  std::lock_guard<std::mutex> lock(_mutex);
  std::vector<Notice> out;
  out.swap(_notices);
  return out;
}

void HostStub::NameArray::assign(const std::vector<std::string>& names) {
  texts = names;
  // The old pointers refer to texts just replaced, so they are rebuilt from the stored copies, not
  // from the argument.
  pointers.clear();
  for (std::string& text : texts) {
    pointers.push_back(&text[0]);
  }
  // The closing null is not counted: two names give three pointers, while the getters report
  // texts.size(), 2.
  pointers.push_back(nullptr);
}

void HostStub::declare(Set set, const std::vector<std::string>& names) {
  std::lock_guard<std::mutex> lock(_mutex);
  _declared[set].assign(names);
}

void HostStub::setActorVariants(const std::vector<std::pair<std::string, std::string>>& variants) {
  std::vector<std::string> names;
  std::vector<std::string> types;
  for (const auto& variant : variants) {
    names.push_back(variant.first);
    types.push_back(variant.second);
  }
  std::lock_guard<std::mutex> lock(_mutex);
  // Both arrays change under one lock, so index i names a variant and its type id alike.
  _variantNames.assign(names);
  _variantTypes.assign(types);
}

void HostStub::setUseCount(const std::string& variant, int count) {
  std::lock_guard<std::mutex> lock(_mutex);
  _useCounts[variant] = count;
}

bool HostStub::hasActorVariant(const char* name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  for (const std::string& text : _variantNames.texts) {
    // A null name matches nothing; the test comes first because comparing a string with null is
    // undefined.
    if (name && text == name) {
      return true;
    }
  }
  return false;
}

void HostStub::getActorVariants(char*** names, char*** typeIds, int* count) const {
  if (!names || !typeIds || !count) {
    return;
  }
  // The caller gets pointers into the stub's own arrays, valid only until the next
  // setActorVariants.
  std::lock_guard<std::mutex> lock(_mutex);
  *names = const_cast<char**>(_variantNames.pointers.data());
  *typeIds = const_cast<char**>(_variantTypes.pointers.data());
  *count = static_cast<int>(_variantNames.texts.size());
}

int HostStub::getActorVariantGlobalUseCount(const char* name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto it = _useCounts.find(name ? name : "");
  return it == _useCounts.end() ? -1 : it->second;
}

// Takes no lock: hasInput and hasOutput call it with _mutex held, and locking again would
// deadlock.
bool HostStub::declared(Set set, const std::string& name) const {
  for (const std::string& text : _declared[set].texts) {
    if (text == name) {
      return true;
    }
  }
  return false;
}

bool HostStub::hasInput(const char* name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return declared(Input, name) || _values[Input].count(name) != 0;
}

bool HostStub::hasOutput(const char* name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  return declared(Output, name) || _values[Output].count(name) != 0;
}

// Lists declared names only. With "a" declared and "b" merely written, hasInput accepts both but
// the count is 1.
void HostStub::getInputs(char*** names, int* count) const {
  if (!names || !count) {
    return;
  }
  std::lock_guard<std::mutex> lock(_mutex);
  *names = const_cast<char**>(_declared[Input].pointers.data());
  *count = static_cast<int>(_declared[Input].texts.size());
}

void HostStub::getOutputs(char*** names, int* count) const {
  if (!names || !count) {
    return;
  }
  std::lock_guard<std::mutex> lock(_mutex);
  *names = const_cast<char**>(_declared[Output].pointers.data());
  *count = static_cast<int>(_declared[Output].texts.size());
}

// Value and count change under one lock, so no reader sees a write half recorded.
void HostStub::store(Set set, const std::string& name, const Variant& value) {
  std::lock_guard<std::mutex> lock(_mutex);
  _values[set][name] = value;
  ++_writes[set][name];
}

} // namespace devicetest
