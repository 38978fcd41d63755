#ifndef TYK_DATAEXCHANGE_MESSAGES_REGISTERCHANNEL_H
#define TYK_DATAEXCHANGE_MESSAGES_REGISTERCHANNEL_H

#include <QByteArray>
#include <QString>

namespace tyk {
namespace dataexchange {
namespace messages {

/// Message type 2: a client asks for a channel's values; the payload is the UTF-8 name.
class RegisterChannel {
public:
  static QByteArray encode(const QString& name);
  static QString decode(const QByteArray& payload);
};

} // namespace messages
} // namespace dataexchange
} // namespace tyk

#endif
