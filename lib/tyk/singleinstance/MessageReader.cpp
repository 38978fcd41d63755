/*
 * Gathers pieces while reading, until finish completes the message or a piece too many refuses it;
 * both ends are final.
 */
#include "tyk/singleinstance/MessageReader.h"

namespace tyk {
namespace singleinstance {

MessageReader::State MessageReader::feed(const char* data, std::size_t size) {
  if (_state != State::Reading) {
    return _state;
  }
  // The stored size never exceeds maxBytes, so this difference cannot wrap, whereas adding size to
  // it could.
  if (size > maxBytes - static_cast<std::size_t>(_bytes.size())) {
    _bytes.clear();
    _bytes.squeeze();
    _state = State::Refused;
    return _state;
  }
  _bytes.append(data, static_cast<int>(size));
  return _state;
}

MessageReader::State MessageReader::finish() {
  if (_state == State::Reading) {
    _state = State::Complete;
  }
  return _state;
}

QString MessageReader::message() const {
  // Every byte counts, a NUL included.
  return _state == State::Complete ? QString::fromUtf8(_bytes.constData(), _bytes.size()) : QString();
}

} // namespace singleinstance
} // namespace tyk
