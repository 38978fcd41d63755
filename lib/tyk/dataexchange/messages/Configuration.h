#ifndef TYK_DATAEXCHANGE_MESSAGES_CONFIGURATION_H
#define TYK_DATAEXCHANGE_MESSAGES_CONFIGURATION_H

#include <QByteArray>

#include "tyk/dataexchange/configuration/Configuration.h"

namespace tyk {
namespace dataexchange {
namespace messages {

/// Message type 0: the sender's channel table in its XML text form.
class Configuration {
public:
  static QByteArray encode(const configuration::Configuration& table);
  /// Loads the payload into the table; false when it does not decode.
  static bool decode(const QByteArray& payload, configuration::Configuration* table);
};

} // namespace messages
} // namespace dataexchange
} // namespace tyk

#endif
