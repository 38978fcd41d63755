/*
 * Holds the node values and message lines that several threads exchange, copying them in and out
 * under a lock so that no reference into the containers escapes. With separate locks, fetching a
 * long log does not hold up a node read.
 */
#include "ServerShared.h"

namespace opcuadevice {

std::int32_t ServerShared::value(const std::string& node) const {
  std::lock_guard<std::mutex> lock(_valueMutex);
  if (!_attached) {
    return 0;
  }
  const auto it = _values.find(node);
  return it == _values.end() ? 0 : it->second;
}

bool ServerShared::setValue(const std::string& node, std::int32_t value) {
  std::lock_guard<std::mutex> lock(_valueMutex);
  if (!_attached) {
    return false;
  }
  _values[node] = value;
  return true;
}

void ServerShared::clearValues() {
  std::lock_guard<std::mutex> lock(_valueMutex);
  _values.clear();
}

void ServerShared::detach() {
  std::lock_guard<std::mutex> lock(_valueMutex);
  // The stored values stay; this flag alone hides them, and nothing sets it back.
  _attached = false;
}

std::size_t ServerShared::appendMessage(const tyk::core::Message& line) {
  std::lock_guard<std::mutex> lock(_messageMutex);
  _messages.push_back(line);
  // At 1000 lines a further one makes 1001, the oldest goes, and the answer stays 1000.
  while (_messages.size() > MessageCap) {
    _messages.pop_front();
  }
  return _messages.size();
}

std::vector<tyk::core::Message> ServerShared::takeMessages() {
  std::lock_guard<std::mutex> lock(_messageMutex);
  std::vector<tyk::core::Message> out(_messages.begin(), _messages.end());
  _messages.clear();
  return out;
}

std::size_t ServerShared::messageCount() const {
  std::lock_guard<std::mutex> lock(_messageMutex);
  return _messages.size();
}

} // namespace opcuadevice
