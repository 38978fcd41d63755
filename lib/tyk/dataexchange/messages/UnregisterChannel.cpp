#include "tyk/dataexchange/messages/UnregisterChannel.h"

#include "tyk/dataexchange/messages/Header.h"

namespace tyk {
namespace dataexchange {
namespace messages {

QByteArray UnregisterChannel::encode(const QString& name) {
  return makeMessage(UNREGISTER_CHANNEL_MESSAGE, encodeName(name));
}

QString UnregisterChannel::decode(const QByteArray& payload) { return QString::fromUtf8(payload); }

} // namespace messages
} // namespace dataexchange
} // namespace tyk
