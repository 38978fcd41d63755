/*
 * Wraps the saved channel table in a message and loads a table back from a payload; decode returns
 * false when the table pointer is null.
 */
#include "tyk/dataexchange/messages/Configuration.h"

#include "tyk/dataexchange/messages/Header.h"

namespace tyk {
namespace dataexchange {
namespace messages {

QByteArray Configuration::encode(const configuration::Configuration& table) {
  return makeMessage(CONFIGURATION_MESSAGE, table.save());
}

bool Configuration::decode(const QByteArray& payload, configuration::Configuration* table) {
  return table && table->load(payload);
}

} // namespace messages
} // namespace dataexchange
} // namespace tyk
