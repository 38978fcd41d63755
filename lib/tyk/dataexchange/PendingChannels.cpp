/*
 * Collects the names of changed channels and builds data messages from the table. The set keeps a
 * name once however often it is inserted, and currentMessage reads the value only when called, so
 * it encodes the latest one.
 */
#include "tyk/dataexchange/PendingChannels.h"

#include "tyk/dataexchange/configuration/ConfigurationLocker.h"
#include "tyk/dataexchange/messages/Data.h"

namespace tyk {
namespace dataexchange {

using configuration::ConfigurationLocker;

void PendingChannels::insert(const QString& name) {
  std::lock_guard<std::mutex> locker(_lock);
  _names.insert(name);
}

void PendingChannels::clear() {
  std::lock_guard<std::mutex> locker(_lock);
  _names.clear();
}

QSet<QString> PendingChannels::take() {
  QSet<QString> names;
  std::lock_guard<std::mutex> locker(_lock);
  // The swap empties the set in the same locked step, so a name inserted afterwards goes to the
  // next batch instead of being lost.
  names.swap(_names);
  return names;
}

QByteArray PendingChannels::currentMessage(configuration::Configuration& table, const QString& name) {
  // One lock spans the check and both reads, so type and value belong together.
  ConfigurationLocker locker(table);
  if (!table.contains(name)) {
    return QByteArray();
  }
  return messages::Data::encode(name, table.type(name), table.data(name));
}

QByteArray PendingChannels::storeAndEncode(configuration::Configuration& table, const QString& name,
                                           const tyk::core::variant::Variant& value) {
  ConfigurationLocker locker(table);
  if (!table.contains(name)) {
    return QByteArray();
  }
  table.setData(name, value);
  return messages::Data::encode(name, table.type(name), value);
}

} // namespace dataexchange
} // namespace tyk
