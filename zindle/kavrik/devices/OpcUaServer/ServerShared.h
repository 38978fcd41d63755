#ifndef KAVRIK_DEVICES_OPCUASERVER_SERVERSHARED_H
#define KAVRIK_DEVICES_OPCUASERVER_SERVERSHARED_H

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>
#include <mutex>
#include <string>

#include <QString>
#include <QStringList>

#include "tyk/core/Message.h"

namespace opcuadevice {

/// What the device and its server thread share: the node values and the message list, each
/// under its own mutex (never both held at once). The device detaches when it is destroyed, after
/// which the node callbacks find no device: reads answer 0 and writes are dropped.
class ServerShared {
public:
  /// The newest lines the list keeps while nobody fetches them.
  static constexpr std::size_t MessageCap = 1000;

  /// The node's value; 0 for a name never written or once detached.
  std::int32_t value(const std::string& node) const;
  /// False (and nothing stored) once detached.
  bool setValue(const std::string& node, std::int32_t value);
  void clearValues();
  void detach();

  /// Appends a line, dropping the oldest beyond the cap; answers the list's length.
  std::size_t appendMessage(const tyk::core::Message& line);
  /// The whole list, oldest first, which is emptied.
  std::vector<tyk::core::Message> takeMessages();
  std::size_t messageCount() const;

private:
  mutable std::mutex _valueMutex;
  std::map<std::string, std::int32_t> _values;
  bool _attached = true;

  mutable std::mutex _messageMutex;
  std::deque<tyk::core::Message> _messages;
};

} // namespace opcuadevice

#endif
