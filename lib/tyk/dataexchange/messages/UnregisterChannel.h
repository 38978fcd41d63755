#ifndef TYK_DATAEXCHANGE_MESSAGES_UNREGISTERCHANNEL_H
#define TYK_DATAEXCHANGE_MESSAGES_UNREGISTERCHANNEL_H

#include <QByteArray>
#include <QString>

namespace tyk {
namespace dataexchange {
namespace messages {

/// Message type 3: a client no longer wants a channel's values; the payload is the UTF-8 name.
class UnregisterChannel {
public:
  static QByteArray encode(const QString& name);
  static QString decode(const QByteArray& payload);
};

} // namespace messages
} // namespace dataexchange
} // namespace tyk

#endif
