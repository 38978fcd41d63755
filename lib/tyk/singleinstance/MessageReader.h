#ifndef TYK_SINGLEINSTANCE_MESSAGEREADER_H
#define TYK_SINGLEINSTANCE_MESSAGEREADER_H

#include <cstddef>

#include <QByteArray>
#include <QString>

namespace tyk {
namespace singleinstance {

/// Collects one message of a later instance as it arrives in pieces: UTF-8 text that ends where the
/// connection ends. A message longer than maxBytes is refused as a whole, and nothing more is kept
/// of it, so a peer cannot make the running instance hold more than that.
class MessageReader {
public:
  static constexpr std::size_t maxBytes = 64 * 1024;

  enum class State { Reading, Complete, Refused };

  /// Takes the next piece; Refused from the piece that passes the limit on.
  State feed(const char* data, std::size_t size);
  /// The connection ended: Complete with the message, unless it was refused.
  State finish();

  State state() const { return _state; }
  /// The text of a complete message (invalid UTF-8 shown as replacement characters); empty
  /// otherwise.
  QString message() const;

private:
  QByteArray _bytes;
  State _state = State::Reading;
};

} // namespace singleinstance
} // namespace tyk

#endif
