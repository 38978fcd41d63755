#ifndef TYK_DATAEXCHANGE_MESSAGES_CHANNELNAMEMESSAGE_H
#define TYK_DATAEXCHANGE_MESSAGES_CHANNELNAMEMESSAGE_H

#include <QByteArray>
#include <QString>

#include "tyk/dataexchange/messages/Header.h"

namespace tyk {
namespace dataexchange {
namespace messages {

/// A message whose whole payload is a channel's UTF-8 name; the type byte tells what the client
/// wants of that channel.
template <MessageType type> class ChannelNameMessage {
public:
  static QByteArray encode(const QString& name) { return makeMessage(type, encodeName(name)); }
  static QString decode(const QByteArray& payload) { return QString::fromUtf8(payload); }
};

} // namespace messages
} // namespace dataexchange
} // namespace tyk

#endif
