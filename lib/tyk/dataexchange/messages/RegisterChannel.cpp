#include "tyk/dataexchange/messages/RegisterChannel.h"

#include "tyk/dataexchange/messages/Header.h"

namespace tyk {
namespace dataexchange {
namespace messages {

QByteArray RegisterChannel::encode(const QString& name) {
  return makeMessage(REGISTER_CHANNEL_MESSAGE, encodeName(name));
}

QString RegisterChannel::decode(const QByteArray& payload) { return QString::fromUtf8(payload); }

} // namespace messages
} // namespace dataexchange
} // namespace tyk
