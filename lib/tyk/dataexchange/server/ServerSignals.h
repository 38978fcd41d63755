#ifndef TYK_DATAEXCHANGE_SERVER_SERVERSIGNALS_H
#define TYK_DATAEXCHANGE_SERVER_SERVERSIGNALS_H

#include <QAbstractSocket>
#include <QHostAddress>
#include <QString>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"

/// The signals the server's listening object raises and the server passes on, declared once for
/// both (moc expands the macro):
///   clientConnected, clientDisconnected (address, port) of a connection;
///   serverError (listening failed), clientError (a connection failed);
///   clientRefused (address, port): a connection the access policy turned away, closed at once;
///   clientTimedOut (peer, whether it had sent a whole message, the time in seconds): a connection
///   dropped for a message that did not come whole in time (its clientError follows);
///   dataReceived (name, type, value) from a client; listening; closed.
#define TYK_DATAEXCHANGE_SERVER_SIGNALS                                                                      \
  void clientConnected(const QHostAddress& address, quint16 port);                                           \
  void clientDisconnected(const QHostAddress& address, quint16 port);                                        \
  void serverError(QAbstractSocket::SocketError code, const QString& text);                                  \
  void clientError(QAbstractSocket::SocketError code, const QString& text);                                  \
  void clientRefused(const QHostAddress& address, quint16 port);                                             \
  void clientTimedOut(const QString& peer, bool afterMessages, double seconds);                              \
  void dataReceived(const QString& name, tyk::dataexchange::DataType type,                                   \
                    const tyk::core::variant::Variant& value);                                               \
  void listening();                                                                                          \
  void closed();

#endif
