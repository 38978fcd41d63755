/*
 * Prepares Qt for the library's queued signals and for workers that need an application object.
 */
#include "tyk/dataexchange/MetaTypes.h"

#include <QAbstractSocket>
#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaType>

#include "tyk/core/variant/Variant.h"
#include "tyk/dataexchange/DataType.h"
#include "tyk/dataexchange/configuration/Configuration.h"

namespace tyk {
namespace dataexchange {

void registerMetaTypes() {
  // A queued connection copies its arguments by their registered type, and cannot deliver a signal
  // with an argument type Qt does not know.
  qRegisterMetaType<tyk::core::variant::Variant>("tyk::core::variant::Variant");
  qRegisterMetaType<DataType>("tyk::dataexchange::DataType");
  qRegisterMetaType<configuration::Configuration>("tyk::dataexchange::configuration::Configuration");
  qRegisterMetaType<QAbstractSocket::SocketState>("QAbstractSocket::SocketState");
  qRegisterMetaType<QAbstractSocket::SocketError>("QAbstractSocket::SocketError");
  qRegisterMetaType<QHostAddress>("QHostAddress");
}

void ensureApplication() {
  if (!QCoreApplication::instance()) {
    // QCoreApplication keeps references to argc and argv, so they must outlive it; plain locals
    // would be gone once this function returns.
    static int argc = 1;
    static char name[] = "a";
    static char* argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
  }
}

} // namespace dataexchange
} // namespace tyk
