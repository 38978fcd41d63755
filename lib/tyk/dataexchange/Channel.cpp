/*
 * Flattens a configuration table into name and type pairs, looping over a private copy so that
 * later changes to the table cannot disturb it.
 */
#include "tyk/dataexchange/Channel.h"

#include "tyk/dataexchange/configuration/Configuration.h"

namespace tyk {
namespace dataexchange {

tyk::core::Vector<Channel> channelsOf(const configuration::Configuration& table) {
  const configuration::Configuration copy(table);
  tyk::core::Vector<Channel> result;
  for (const configuration::Item& item : copy.itemContainer()) {
    result.append(Channel{item.name.toStdString(), item.type});
  }
  return result;
}

} // namespace dataexchange
} // namespace tyk
