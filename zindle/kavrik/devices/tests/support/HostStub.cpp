#include "HostStub.h"

namespace devicetest {

void HostStub::set(Set set, const std::string& name, const Variant& value) {
  std::lock_guard<std::mutex> lock(_mutex);
  _values[set][name] = value;
}

HostStub::Variant HostStub::get(Set set, const std::string& name) const {
  std::lock_guard<std::mutex> lock(_mutex);
  const auto it = _values[set].find(name);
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
}

void HostStub::disconnected() {
  std::lock_guard<std::mutex> lock(_mutex);
  ++_disconnected;
}

void HostStub::postMessage(::plugin::plugin::DataRole role, const Variant& value) {
  std::lock_guard<std::mutex> lock(_mutex);
  _messages.emplace_back(int(role), value);
}

void HostStub::store(Set set, const std::string& name, const Variant& value) {
  std::lock_guard<std::mutex> lock(_mutex);
  _values[set][name] = value;
  ++_writes[set][name];
}

} // namespace devicetest
